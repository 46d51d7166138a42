#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/physics/bullet_box_overlap.h"
#include "tests/platform/physics/gjk_distance.h"

namespace ps {
namespace {

btTransform Pose(btVector3 at, btScalar yawDegrees, btScalar rollDegrees = 0) {
  btQuaternion q;
  q.setEulerZYX(rollDegrees * SIMD_RADS_PER_DEG, yawDegrees * SIMD_RADS_PER_DEG, 0);
  return btTransform(q, at);
}

// The boxes' distance as corner hulls without margins: an independent,
// exact-enough measure.
btScalar GjkDistance(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                     const btTransform& poseB) {
  btConvexHullShape a, b;
  test::CornerHull(halfA, a);
  test::CornerHull(halfB, b);
  return test::GjkDistance(a, poseA, b, poseB);
}

// Bullet's own box-box contact generator is no oracle: it misses shallow
// edge-on-edge overlaps that GJK finds.
TEST(BoxOverlap, AgreesWithGjkOnHandPickedAndRandomPairs) {
  const btVector3 unit(1, 1, 1);
  const btTransform origin = Pose({0, 0, 0}, 0);
  struct Case {
    const char* name;
    btVector3 halfB;
    btTransform poseB;
    bool overlap;
  };
  const Case cases[] = {
      {"apart along x", unit, Pose({2.01f, 0, 0}, 0), false},
      {"touching faces", unit, Pose({2, 0, 0}, 0), true},
      {"one inside the other", {0.2f, 0.2f, 0.2f}, Pose({0.3f, -0.1f, 0.2f}, 30), true},
      // A unit box turned 45 degrees reaches sqrt(2) from its centre.
      {"turned corner just short", unit, Pose({2.43f, 0, 0}, 45), false},
      {"turned corner just in", unit, Pose({2.40f, 0, 0}, 45), true},
      // Neither centre in the other: a point of one nearest the other's
      // centre settles these, or the axes do.
      {"resting in a flat slab", {3, 0.05f, 3}, Pose({0.5f, 1.04f, 0.2f}, 30), true},
      {"just above a flat slab", {3, 0.05f, 3}, Pose({0.5f, 1.06f, 0.2f}, 30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxesOverlap(unit, origin, c.halfB, c.poseB), c.overlap);
    EXPECT_EQ(BoxesOverlap(c.halfB, c.poseB, unit, origin), c.overlap) << "either order";
  }

  // Random sizes and poses near each other, most of them turned on every
  // axis, so the edge-by-edge axes decide many of them.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> size(0.05f, 2), place(-3, 3), angle(-SIMD_PI, SIMD_PI);
  int decided = 0;
  for (int i = 0; i < 2000; ++i) {
    btVector3 halfA(size(random), size(random), size(random));
    btVector3 halfB(size(random), size(random), size(random));
    btQuaternion qa, qb;
    qa.setEulerZYX(angle(random), angle(random), angle(random));
    qb.setEulerZYX(angle(random), angle(random), angle(random));
    btTransform a(qa, {place(random), place(random), place(random)});
    btTransform b(qb, {place(random), place(random), place(random)});
    btScalar d = GjkDistance(halfA, a, halfB, b);
    if (std::abs(d) < 1e-3f) continue;  // touching: either answer is fair
    ++decided;
    ASSERT_EQ(BoxesOverlap(halfA, a, halfB, b), d < 0) << "pair " << i << " distance " << d;
  }
  EXPECT_GT(decided, 1900);
}

}  // namespace
}  // namespace ps
