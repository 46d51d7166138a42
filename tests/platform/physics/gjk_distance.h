// An independent measure for the exact overlap tests: the distance between
// two convex shapes by GJK (negative: how deep they overlap, by EPA), and
// boxes as hulls of their corners without margins.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

namespace ps::test {

inline void CornerHull(const btVector3& h, btConvexHullShape& s) {
  for (int i = 0; i < 8; ++i)
    s.addPoint({i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z()});
  s.setMargin(0);
}

inline btScalar GjkDistance(const btConvexShape& a, const btTransform& poseA,
                            const btConvexShape& b, const btTransform& poseB) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = poseA;
  in.m_transformB = poseB;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  return out.m_distance;
}

}  // namespace ps::test
