// Box against box for the trigger overlaps, which only need to know whether
// two boxes overlap: an exact separating-axis test instead of Bullet's
// box-box contact generator, which builds a full manifold.
#pragma once

#include <LinearMath/btTransform.h>

namespace ps {

// True when the boxes (half extents, world poses) share any point; touching
// counts as overlapping.
bool BoxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                  const btTransform& poseB);

}  // namespace ps
