/*
 * Reduces Bullet shapes to half extents and settles sphere tests on squared distances, which
 * spares a square root.
 */
#include "platform/physics/bullet_shape_overlap.h"

#include <algorithm>

namespace ps {

OverlapShape OverlapShapeOf(const btCollisionShape& shape) {
  // Whatever is not a sphere is cast to a box unchecked, so pass only these two.
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
    return {true, btVector3(r, r, r)};
  }
  return {false, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()};
}

bool SphereBoxOverlap(const btVector3& centre, btScalar radius, const btVector3& half,
                      const btTransform& boxPose) {
  // The box's closest point to the centre, in the box's frame.
  btVector3 local = boxPose.invXform(centre);
  btVector3 off(0, 0, 0);
  // With half 1, local 3 leaves 2 and local 0.5 leaves 0; a centre inside the box therefore always
  // overlaps.
  for (int i = 0; i < 3; ++i) off[i] = local[i] - std::clamp(local[i], -half[i], half[i]);
  return off.length2() <= radius * radius;
}

bool SpheresOverlap(const btVector3& centreA, btScalar radiusA, const btVector3& centreB,
                    btScalar radiusB) {
  btScalar reach = radiusA + radiusB;
  return (centreA - centreB).length2() <= reach * reach;
}

}  // namespace ps
