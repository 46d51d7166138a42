// Whether two of the trigger shapes (boxes and spheres) share a point,
// exactly: the trigger pairs need a yes or no, not contact points.
#pragma once

#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet_box_overlap.h"

namespace ps {

// A box by its half extents or a sphere by its radius, as Bullet holds
// them (a box's half extents include its margin).
struct OverlapShape {
  bool sphere = false;
  btVector3 half{0, 0, 0};  // a sphere's radius in each
};

// The shape Bullet built: a box or a sphere.
OverlapShape OverlapShapeOf(const btCollisionShape& shape);

// Touching counts as overlapping.
bool SphereBoxOverlap(const btVector3& centre, btScalar radius, const btVector3& half,
                      const btTransform& boxPose);
bool SpheresOverlap(const btVector3& centreA, btScalar radiusA, const btVector3& centreB,
                    btScalar radiusB);

// Inline: the trigger pass calls it for every close pair.
inline bool ShapesOverlap(const OverlapShape& a, const btTransform& poseA, const OverlapShape& b,
                          const btTransform& poseB) {
  if (!a.sphere && !b.sphere) return BoxesOverlap(a.half, poseA, b.half, poseB);
  if (a.sphere && b.sphere)
    return SpheresOverlap(poseA.getOrigin(), a.half.x(), poseB.getOrigin(), b.half.x());
  if (a.sphere) return SphereBoxOverlap(poseA.getOrigin(), a.half.x(), b.half, poseB);
  return SphereBoxOverlap(poseB.getOrigin(), b.half.x(), a.half, poseA);
}

}  // namespace ps
