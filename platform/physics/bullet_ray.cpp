/*
 * Finds the nearest thing a segment hits: Bullet's broadphase proposes objects and their shapes
 * are tested here. CastRay builds a Caster, whose process() takes each candidate; Shape() moves
 * the segment into the shape's own space, solves boxes and spheres in closed form, recurses into
 * compounds and hands other shapes to Other(). All of them share one RayHitInfo, whose fraction is
 * the bound a new hit must beat, so candidates may come in any order.
 */
#include "platform/physics/bullet_ray.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

namespace ps {
namespace {

// Where along the local ray p + t d (t in 0..1) it enters the box.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& half, btScalar& t,
            btVector3& normal) {
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, so the ray just has to lie between
    // them.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(p[i]) > half[i]) return false;
      continue;
    }
    btScalar inv = 1 / d[i];
    btScalar t1 = (-half[i] - p[i]) * inv, t2 = (half[i] - p[i]) * inv;
    btScalar s = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The latest entry over the three axes wins: with half 1, p -3 and d 4 the slab spans t 0.5 to
    // 1, entered at 0.5 through the negative face.
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = s;
    }
    if (t2 < leave) leave = t2;
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = enter;
  normal.setZero();
  normal[axis] = sign;
  return true;
}

// Takes the smaller root of a t^2 + 2 b t + c = 0, the near side. With r 1, p (-3,0,0) and d
// (4,0,0): a 16, b -12, c 8, disc 16, so t = (12 - 4) / 16 = 0.5.
bool RaySphere(const btVector3& p, const btVector3& d, btScalar r, btScalar& t, btVector3& normal) {
  btScalar a = d.length2(), b = p.dot(d), c = p.length2() - r * r;
  if (c <= 0 || a <= 0) return false;  // starts inside
  btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > 1) return false;
  normal = (p + d * t).normalized();
  return true;
}

struct Caster : btBroadphaseRayCallback {
  Caster(const btVector3& from, const btVector3& to, const btCollisionObject* skip, RayHitInfo& hit)
      : from(from), to(to), skip(skip), hit(hit) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    length = (to - from).length();
    m_lambda_max = length;
  }

  void Shape(const btCollisionObject* object, const btCollisionShape* shape,
             const btTransform& pose, int part) {
    btVector3 p = pose.invXform(from);
    // Rotated but not normalised, so t stays a fraction of from -> to and compares across shapes.
    btVector3 d = pose.getBasis().transpose() * (to - from);
    btScalar t;
    btVector3 n;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        if (!RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n))
          return;
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        if (!RaySphere(p, d, static_cast<const btSphereShape*>(shape)->getRadius(), t, n)) return;
        break;
      case COMPOUND_SHAPE_PROXYTYPE: {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
          Shape(object, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        return;
      }
      default:
        Other(object, shape, pose, part);
        return;
    }
    // On a tie the first hit found stays, and one exactly at `to` (t = 1) is dropped, since
    // fraction starts at 1.
    if (t >= hit.fraction) return;
    hit = {object, part, t, from.lerp(to, t), pose.getBasis() * n};
    // A distance, not a fraction: the broadphase was given a unit direction.
    m_lambda_max = length * t;
  }

  // Anything else goes through Bullet's own test.
  void Other(const btCollisionObject* object, const btCollisionShape* shape,
             const btTransform& pose, int part) {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    ray.m_closestHitFraction = hit.fraction;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(object), shape, pose, ray);
    if (!ray.hasHit() || ray.m_closestHitFraction >= hit.fraction) return;
    hit = {object, part, ray.m_closestHitFraction, ray.m_hitPointWorld,
           ray.m_hitNormalWorld.normalized()};
    m_lambda_max = length * hit.fraction;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == skip || !object->hasContactResponse()) return true;
    Shape(object, object->getCollisionShape(), object->getWorldTransform(), -1);
    return true;
  }

  btVector3 from, to;
  btScalar length;
  const btCollisionObject* skip;
  RayHitInfo& hit;
};

}  // namespace

bool CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const btCollisionObject* skip, RayHitInfo& hit) {
  // Cleared before the early return, so a zero-length ray reports a miss rather than the caller's
  // previous hit.
  hit = {};
  if ((to - from).length2() <= 0) return false;
  Caster caster(from, to, skip, hit);
  world.getBroadphase()->rayTest(from, to, caster);
  return hit.object != nullptr;
}

}  // namespace ps
