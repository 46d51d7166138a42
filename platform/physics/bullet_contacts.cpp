// Collision contacts after a step, and the pair lists they and the trigger
// overlaps share.
#include <algorithm>
#include <cstddef>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"

namespace ps {
namespace {

// Closer than this counts as touching; Bullet keeps points a little apart.
constexpr float kTouching = 0.01f;

ColliderPair Ordered(ColliderEntry* x, ColliderEntry* y) {
  return x->seq < y->seq ? ColliderPair{x, y} : ColliderPair{y, x};
}

Vec3 VelocityOf(const ColliderEntry& e) { return e.body ? e.body->velocityBefore : Vec3{}; }

}  // namespace

// A step finds a handful, mostly in last step's order: insertion sort, which is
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

void BulletPhysics::Impl::DropStalePairs() {
  // A collider that went while overlapping or touching leaves no exit.
  for (auto* pairs : {&overlaps, &touching})
    std::erase_if(*pairs, [](const auto& p) { return !p.second.a->live || !p.second.b->live; });
}

}  // namespace ps
