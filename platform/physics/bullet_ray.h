// Ray casts on a Bullet world, exact for the shapes this game builds (boxes,
// spheres and compounds of them): Bullet's own convex cast is either slow
// (GJK) or centimetres off on large boxes (subsimplex). A ray that starts
// inside a shape does not hit it.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace ps {

struct RayHitInfo {
  const btCollisionObject* object = nullptr;
  int part = -1;          // the child of a compound, else -1
  btScalar fraction = 1;  // along from -> to
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

// The closest hit on from -> to, leaving out `skip` and objects without
// contact response.
bool CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const btCollisionObject* skip, RayHitInfo& hit);

}  // namespace ps
