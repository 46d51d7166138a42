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

enum class Event { kEnter, kStay, kExit, kCollision };

// Tells every component of `self`'s object, and of its body's object when
// that is another one; stops as soon as either side stops being live.
void Tell(ColliderEntry& self, ColliderEntry& other, Event event, const Collision* collision) {
  auto tellObject = [&](GameObject& o) {
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component& c = *components[i];
      if (event == Event::kStay && !c.hearsTriggerStay()) continue;
      if (!Live(self) || !Live(other)) return;
      if (c.destroyed()) continue;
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

// Sorts by key; of pairs with the same key the first found stays.
void KeepFirstOfEachKey(PairList& pairs) {
  auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
  std::stable_sort(pairs.begin(), pairs.end(), byKey);
  auto sameKey = [](const auto& x, const auto& y) { return x.first == y.first; };
  pairs.erase(std::unique(pairs.begin(), pairs.end(), sameKey), pairs.end());
}

bool Has(const PairList& pairs, const PairKey& key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const auto& p, const PairKey& k) { return p.first < k; });
  return it != pairs.end() && it->first == key;
}

}  // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ColliderEntry* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  const ColliderEntry* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!a->trigger && !b->trigger) return false;
  if (!a->body && !b->body) return false;
  return a->body != b->body;
}

bool BulletPhysics::Impl::NearTrigger(const BodyEntry& b, const btVector3& min,
                                      const btVector3& max) const {
  for (const ColliderEntry* t : triggers) {
    if (!t->mirror || t->body == &b) continue;
    const btBroadphaseProxy* p = t->mirror->getBroadphaseHandle();
    if (TestAabbAgainstAabb2(min, max, p->m_aabbMin, p->m_aabbMax)) return true;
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
      if (!b.hasTrigger) {
        // A mirror's box is its shape's plus the contact threshold; a little
        // more keeps the test on the safe side.
        btVector3 min, max, slack(0.1f, 0.1f, 0.1f);
        b.compound->getAabb(pose, min, max);
        min -= slack;
        max += slack;
        // Solid mirrors only ever pair with triggers: far from all of them,
        // before and now, they give no overlap wherever they are.
        if (b.mirrorsPlaced && !NearTrigger(b, min, max) &&
            !NearTrigger(b, b.mirroredMin, b.mirroredMax))
          continue;
        b.mirrorsPlaced = true;
        b.mirroredMin = min;
        b.mirroredMax = max;
      }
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
  std::vector<std::pair<ColliderPair, Event>> events;
  for (auto& [key, p] : nowOverlapping)
    events.push_back({p, Has(overlaps, key) ? Event::kStay : Event::kEnter});
  for (auto& [key, p] : overlaps)
    if (!Has(nowOverlapping, key)) events.push_back({p, Event::kExit});
  for (auto& [key, p] : nowTouching)
    if (!Has(touching, key)) events.push_back({p, Event::kCollision});
  overlaps.swap(nowOverlapping);
  touching.swap(nowTouching);
  for (auto& [pair, event] : events) TellBoth(pair, event);
}

void BulletPhysics::Impl::DropStalePairs() {
  // A collider that went while overlapping or touching leaves no exit.
  for (auto* pairs : {&overlaps, &touching})
    std::erase_if(*pairs, [](const auto& p) { return !p.second.a->live || !p.second.b->live; });
}

}  // namespace ps
