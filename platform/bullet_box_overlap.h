// Box against box for the trigger world, which only needs to know whether
// two boxes overlap: an exact separating-axis test instead of Bullet's
// box-box contact generator, which builds a full manifold every step.
#pragma once

#include <btBulletCollisionCommon.h>

namespace ps {

// True when the boxes (half extents, world poses) share any point; touching
// counts as overlapping.
bool BoxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                  const btTransform& poseB);

// Registers the test for box pairs on `dispatcher`: an overlapping pair gets
// one contact point at distance 0, a separate pair none.
void UseBoxOverlapTest(btCollisionDispatcher& dispatcher);

}  // namespace ps
