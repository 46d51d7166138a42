// Trigger overlaps and collision contacts after a step, and their events.
#include <algorithm>
#include <cstddef>

#include "core/game_object.h"
#include "platform/bullet_convert.h"
#include "platform/bullet_world.h"

namespace ps {
namespace {

// Closer than this counts as touching; Bullet keeps points a little apart.
constexpr float kTouching = 0.01f;

ColliderEntry* EntryOf(const btCollisionObject* o) {
  return static_cast<ColliderEntry*>(o->getUserPointer());
}

ColliderPair Ordered(ColliderEntry* x, ColliderEntry* y) {
  return x->seq < y->seq ? ColliderPair{x, y} : ColliderPair{y, x};
}

bool Live(const ColliderEntry& e) {
  return e.live && !e.collider->destroyed() && e.collider->gameObject().activeInHierarchy();
}

Vec3 VelocityOf(const ColliderEntry& e) { return e.body ? e.body->velocityBefore : Vec3{}; }

using Event = PairEvent;

// Tells every component of `self`'s object, and of its body's object when
// that is another one; stops as soon as either side stops being live.
void Tell(ColliderEntry& self, ColliderEntry& other, Event event, const Collision* collision) {
  // Only a handler can make either side stop being live: look again after one.
  bool liveChecked = true;
  auto tellObject = [&](GameObject& o) {
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component& c = *components[i];
      if (event == Event::kStay && !c.hearsTriggerStay()) continue;
      if (!liveChecked && (!Live(self) || !Live(other))) return;
      liveChecked = true;
      if (c.destroyed()) continue;
      liveChecked = false;
      Collider& them = *other.collider;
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
    }
  };
  if (!Live(self) || !Live(other)) return;
  GameObject& own = self.collider->gameObject();
  // The body entry (and its component) outlive this step even if removed.
  GameObject* bodyObject = self.body && self.body->live ? &self.body->rb->gameObject() : nullptr;
  tellObject(own);
  if (bodyObject && bodyObject != &own) tellObject(*bodyObject);
}

void TellBoth(const ColliderPair& p, Event event) {
  if (event != Event::kCollision) {
    Tell(*p.a, *p.b, event, nullptr);
    Tell(*p.b, *p.a, event, nullptr);
    return;
  }
  Collision toA{p.b->collider, &p.b->collider->gameObject(), p.point, p.normal, p.relativeVelocity};
  Collision toB{p.a->collider, &p.a->collider->gameObject(), p.point, -p.normal,
                -p.relativeVelocity};
  Tell(*p.a, *p.b, event, &toA);
  Tell(*p.b, *p.a, event, &toB);
}

// Sorts by key; of pairs with the same key the first found stays. A step
// finds a handful, mostly in last step's order: insertion sort, which is
// stable and needs no buffer, unless there are many.
void KeepFirstOfEachKey(PairList& pairs) {
  auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
  constexpr std::size_t kFew = 32;
  if (pairs.size() > kFew) {
    std::stable_sort(pairs.begin(), pairs.end(), byKey);
  } else {
    for (std::size_t i = 1; i < pairs.size(); ++i) {
      if (!byKey(pairs[i], pairs[i - 1])) continue;
      auto moving = pairs[i];
      std::size_t j = i;
      for (; j > 0 && byKey(moving, pairs[j - 1]); --j) pairs[j] = pairs[j - 1];
      pairs[j] = moving;
    }
  }
  auto sameKey = [](const auto& x, const auto& y) { return x.first == y.first; };
  pairs.erase(std::unique(pairs.begin(), pairs.end(), sameKey), pairs.end());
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

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ColliderEntry* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  const ColliderEntry* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!a->trigger && !b->trigger) return false;
  if (!a->body && !b->body) return false;
  return a->body != b->body;
}

namespace {
// Looks for a trigger not on `body` whose mirror's box meets either box;
// the tree's leaves are at least as large as the boxes they hold.
struct TriggerNear : btDbvt::ICollide {
  const BodyEntry* body;
  const btVector3 &min, &max, &min2, &max2;
  bool found = false;
  TriggerNear(const BodyEntry* b, const btVector3& a0, const btVector3& a1, const btVector3& b0,
              const btVector3& b1)
      : body(b), min(a0), max(a1), min2(b0), max2(b1) {}
  void Process(const btDbvtNode* leaf) override {
    if (found) return;
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    const ColliderEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!e->trigger || e->body == body) return;
    found = TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax) ||
            TestAabbAgainstAabb2(min2, max2, proxy->m_aabbMin, proxy->m_aabbMax);
  }
};
}  // namespace

bool BulletPhysics::Impl::NearTrigger(const BodyEntry& b, const btVector3& min,
                                      const btVector3& max, const btVector3& min2,
                                      const btVector3& max2) {
  // A few triggers are quicker to go through than the tree.
  constexpr std::size_t kFewTriggers = 16;
  if (triggers.size() <= kFewTriggers) {
    for (const ColliderEntry* t : triggers) {
      if (!t->mirror || t->body == &b) continue;
      const btBroadphaseProxy* p = t->mirror->getBroadphaseHandle();
      if (TestAabbAgainstAabb2(min, max, p->m_aabbMin, p->m_aabbMax) ||
          TestAabbAgainstAabb2(min2, max2, p->m_aabbMin, p->m_aabbMax))
        return true;
    }
    return false;
  }
  TriggerNear near(&b, min, max, min2, max2);
  btVector3 lo = min, hi = max;
  lo.setMin(min2);
  hi.setMax(max2);
  const btDbvtVolume both = btDbvtVolume::FromMM(lo, hi);
  for (btDbvt& set : overlapBroadphase.m_sets) {
    set.collideTVNoStackAlloc(set.m_root, both, nodeStack, near);
    if (near.found) return true;
  }
  return false;
}

void BulletPhysics::Impl::UpdateMirrors() {
  // Bodies that carry triggers first, so the others are tested against
  // where every trigger is now.
  for (bool triggerPass : {true, false}) {
    for (auto& entry : bodies) {
      BodyEntry& b = *entry;
      if (b.hasTrigger != triggerPass) continue;
      if (!b.live || (!b.kinematic && !b.body->isActive())) continue;
      const btTransform& pose = b.body->getWorldTransform();
      // Mirrors placed at this very pose are where they belong.
      if (b.mirrorsPlaced && pose == b.mirroredPose) continue;
      if (!b.hasTrigger) {
        // A mirror's box is its shape's plus the contact threshold; a little
        // more keeps the test on the safe side.
        btVector3 min, max, slack(0.1f, 0.1f, 0.1f);
        b.compound->getAabb(pose, min, max);
        min -= slack;
        max += slack;
        // Solid mirrors only ever pair with triggers: far from all of them,
        // before and now, they give no overlap wherever they are.
        if (b.mirrorsPlaced && !NearTrigger(b, min, max, b.mirroredMin, b.mirroredMax)) continue;
        b.mirroredMin = min;
        b.mirroredMax = max;
      }
      b.mirrorsPlaced = true;
      b.mirroredPose = pose;
      for (ColliderEntry* m : b.members) {
        if (!m->mirror) continue;
        m->mirror->setWorldTransform(pose * m->inBody);
        overlap.updateSingleAabb(m->mirror.get());
      }
    }
  }
}

void BulletPhysics::Impl::FindOverlaps() {
  // Pairs only: every mirror that moved had its box updated as it moved, so
  // the world's pass over all boxes would redo them for nothing.
  overlapBroadphase.calculateOverlappingPairs(&overlapDispatcher);
  overlapDispatcher.dispatchAllCollisionPairs(overlapBroadphase.getOverlappingPairCache(),
                                              overlap.getDispatchInfo(), &overlapDispatcher);
  PairList& now = nowOverlapping;
  now.clear();
  for (int i = 0; i < overlapDispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = overlapDispatcher.getManifoldByIndexInternal(i);
    bool inside = false;
    for (int j = 0; j < m->getNumContacts() && !inside; ++j)
      inside = m->getContactPoint(j).getDistance() <= 0;
    if (!inside) continue;
    ColliderPair p = Ordered(EntryOf(m->getBody0()), EntryOf(m->getBody1()));
    now.emplace_back(PairKey{p.a->seq, p.b->seq}, p);
  }
  KeepFirstOfEachKey(now);
}

void BulletPhysics::Impl::FindContacts() {
  PairList& now = nowTouching;
  now.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() >= kTouching) continue;
      ColliderEntry* x = Resolve(m->getBody0(), pt.m_index0);
      ColliderEntry* y = Resolve(m->getBody1(), pt.m_index1);
      if (!x || !y || x == y) continue;
      PairKey key = x->seq < y->seq ? PairKey{x->seq, y->seq} : PairKey{y->seq, x->seq};
      // The normal points from body1 to body0: flip it when body0 is not `a`.
      bool xFirst = x->seq < y->seq;
      Vec3 normal = FromBt(pt.m_normalWorldOnB);
      ColliderPair p = Ordered(x, y);
      p.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      p.normal = xFirst ? normal : -normal;
      p.relativeVelocity = VelocityOf(*p.a) - VelocityOf(*p.b);
      now.emplace_back(key, p);
    }
  }
  KeepFirstOfEachKey(now);
}

void BulletPhysics::Impl::SendEvents() {
  // Work out everything first: handlers may add, move or remove colliders,
  // which only takes effect at the next step.
  events.clear();
  Walk(nowOverlapping, overlaps, [&](const ColliderPair& p, bool before) {
    events.push_back({p, before ? Event::kStay : Event::kEnter});
  });
  Walk(overlaps, nowOverlapping, [&](const ColliderPair& p, bool still) {
    if (!still) events.push_back({p, Event::kExit});
  });
  Walk(nowTouching, touching, [&](const ColliderPair& p, bool before) {
    if (!before) events.push_back({p, Event::kCollision});
  });
  overlaps.swap(nowOverlapping);
  touching.swap(nowTouching);
  sendingEvents = true;
  for (auto& [pair, event] : events) TellBoth(pair, event);
  sendingEvents = false;
}

void BulletPhysics::Impl::DropStalePairs() {
  // A collider that went while overlapping or touching leaves no exit.
  for (auto* pairs : {&overlaps, &touching})
    std::erase_if(*pairs, [](const auto& p) { return !p.second.a->live || !p.second.b->live; });
}

}  // namespace ps
