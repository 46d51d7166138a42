// The trigger and collision events of a step, told to the components of
// the colliders' objects.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/tick_clock.h"

namespace ps {
namespace {

using Event = PairEvent;

bool Live(const ColliderEntry& e) {
  return e.live && !e.collider->destroyed() && e.collider->gameObject().activeInHierarchy();
}

// The object of `e`'s body when that is live; the body entry (and its
// component) outlive this step even if removed.
GameObject* BodyObject(const ColliderEntry& e) {
  return e.body && e.body->live ? &e.body->rb->gameObject() : nullptr;
}

// Lists which components of `e`'s object, and of its body's object when that
// is another one, may hear Stay. One that stops hearing stays listed until a
// tell comes across it.
[[gnu::noinline]] void FindHearers(ColliderEntry& e, const GameObject* bodyObject) {
  auto find = [](const GameObject& o, std::vector<std::uint32_t>& out) {
    out.clear();
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i]->hearsTriggerStay() && !components[i]->destroyed())
        out.push_back(static_cast<std::uint32_t>(i));
  };
  const GameObject& own = e.collider->gameObject();
  find(own, e.ownHearers);
  e.bodyHearers.clear();
  if (bodyObject && bodyObject != &own) find(*bodyObject, e.bodyHearers);
  e.anyHearers = !e.ownHearers.empty() || !e.bodyHearers.empty();
  e.hearersFound = true;
  e.hearersAt = GameObject::ComponentChanges();
  e.hearersBody = bodyObject;
}

// Whether a Stay for `e` may reach anyone, with its hearers listed for the
// tell; most stays reach nobody on one side at least.
inline bool MayHearStay(ColliderEntry& e) {
  if (!e.live) return false;
  const GameObject* bodyObject = BodyObject(e);
  if (!e.hearersFound || e.hearersAt != GameObject::ComponentChanges() ||
      e.hearersBody != bodyObject)
    FindHearers(e, bodyObject);
  return e.anyHearers;
}

// One event for `self`'s side; it stops as soon as either side stops being
// live, which only a handler can bring about.
struct Teller {
  ColliderEntry& self;
  ColliderEntry& other;
  Event event;
  const Collision* collision;
  std::uint64_t* handlerTicks;  // the handlers' time is added here when not null
  bool liveChecked = true;

  // False once a side is no longer live.
  bool One(Component& c) {
    if (event == Event::kStay && !c.hearsTriggerStay()) {
      self.hearersFound = false;  // list it no more
      return true;
    }
    if (!liveChecked && (!Live(self) || !Live(other))) return false;
    liveChecked = true;
    if (c.destroyed()) return true;
    liveChecked = false;
    Collider& them = *other.collider;
    const std::uint64_t began = handlerTicks ? Ticks() : 0;
    switch (event) {
      case Event::kEnter:
        c.OnTriggerEnter(them);
        break;
      case Event::kStay:
        c.OnTriggerStay(them);
        break;
      case Event::kExit:
        c.OnTriggerExit(them);
        break;
      case Event::kCollision:
        c.OnCollisionEnter(*collision);
        break;
    }
    if (handlerTicks) *handlerTicks += Ticks() - began;
    return true;
  }

  // Every component of `o` in order. Given the listed hearers, only they are
  // visited while no component list changes: the others cannot hear. After
  // a change the rest are visited one by one.
  bool Object(GameObject& o, const std::vector<std::uint32_t>* hearers) {
    const auto& components = o.components();
    std::size_t i = 0;
    if (hearers) {
      for (std::uint32_t h : *hearers) {
        if (GameObject::ComponentChanges() != self.hearersAt) break;
        if (!One(*components[h])) return false;
        i = h + 1;
      }
      if (GameObject::ComponentChanges() == self.hearersAt) return true;
    }
    for (; i < components.size(); ++i)
      if (!One(*components[i])) return false;
    return true;
  }
};

// Tells every component of `self`'s object, and of its body's object when
// that is another one. A Stay goes to the hearers MayHearStay just listed.
void Tell(ColliderEntry& self, ColliderEntry& other, Event event, const Collision* collision,
          std::uint64_t* handlerTicks) {
  if (!Live(self) || !Live(other)) return;
  GameObject& own = self.collider->gameObject();
  GameObject* bodyObject = BodyObject(self);
  const bool listed = event == Event::kStay;
  Teller teller{self, other, event, collision, handlerTicks};
  if (!teller.Object(own, listed ? &self.ownHearers : nullptr)) return;
  if (bodyObject && bodyObject != &own)
    teller.Object(*bodyObject, listed ? &self.bodyHearers : nullptr);
}

void TellBoth(const ColliderPair& p, Event event, std::uint64_t* handlerTicks) {
  switch (event) {
    case Event::kStay:
      if (MayHearStay(*p.a)) Tell(*p.a, *p.b, event, nullptr, handlerTicks);
      if (MayHearStay(*p.b)) Tell(*p.b, *p.a, event, nullptr, handlerTicks);
      return;
    case Event::kEnter:
    case Event::kExit:
      Tell(*p.a, *p.b, event, nullptr, handlerTicks);
      Tell(*p.b, *p.a, event, nullptr, handlerTicks);
      return;
    case Event::kCollision:
      break;
  }
  Collision toA{p.b->collider, &p.b->collider->gameObject(), p.point, p.normal, p.relativeVelocity};
  Collision toB{p.a->collider, &p.a->collider->gameObject(), p.point, -p.normal,
                -p.relativeVelocity};
  Tell(*p.a, *p.b, event, &toA, handlerTicks);
  Tell(*p.b, *p.a, event, &toB, handlerTicks);
}

// Calls seen(pair, inOther) for each pair of `list` in order; both lists
// are sorted by key with one pair a key, so one walk over each does.
template <class Seen>
void Walk(const PairList& list, const PairList& other, Seen seen) {
  auto o = other.begin();
  for (const auto& entry : list) {
    while (o != other.end() && o->first < entry.first) ++o;
    seen(entry.second, o != other.end() && o->first == entry.first);
  }
}

}  // namespace

void BulletPhysics::Impl::SendEvents() {
  // The lists are this step's from here on. Handlers may add, move or
  // remove colliders, which only takes effect at the next step, so both
  // lists stay as they are through the pass.
  overlaps.swap(nowOverlapping);
  touching.swap(nowTouching);
  const PairList& overlapsBefore = nowOverlapping;
  const PairList& touchingBefore = nowTouching;
  std::uint64_t* ticks = timeHandlers ? &handlerTicks : nullptr;
  sendingEvents = true;
  Walk(overlaps, overlapsBefore, [ticks](const ColliderPair& p, bool before) {
    TellBoth(p, before ? Event::kStay : Event::kEnter, ticks);
  });
  Walk(overlapsBefore, overlaps, [ticks](const ColliderPair& p, bool still) {
    if (!still) TellBoth(p, Event::kExit, ticks);
  });
  Walk(touching, touchingBefore, [ticks](const ColliderPair& p, bool before) {
    if (!before) TellBoth(p, Event::kCollision, ticks);
  });
  sendingEvents = false;
}

}  // namespace ps
