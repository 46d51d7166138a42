#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/bullet_shape_overlap.h"
#include "tests/platform/physics/gjk_distance.h"

namespace ps {
namespace {

btTransform Pose(btVector3 at, btScalar yaw, btScalar pitch = 0, btScalar roll = 0) {
  btQuaternion q;
  q.setEulerZYX(roll, yaw, pitch);
  return btTransform(q, at);
}

// The distance from a sphere to a box (negative inside), the sphere as a
// point with a margin.
btScalar GjkDistance(const btVector3& centre, btScalar radius, const btVector3& half,
                     const btTransform& boxPose) {
  btConvexHullShape box;
  test::CornerHull(half, box);
  btSphereShape sphere(radius);
  return test::GjkDistance(sphere, btTransform(btQuaternion::getIdentity(), centre), box, boxPose);
}

TEST(ShapeOverlap, SphereAgainstBoxIsExactAtFacesEdgesAndCorners) {
  const btVector3 half(1, 0.5f, 2);
  const btTransform box = Pose({0, 0, 0}, 0);
  const btScalar corner = 0.5f / std::sqrt(3.0f);  // along the diagonal, 0.5 from the corner
  struct Case {
    const char* name;
    btVector3 centre;
    btScalar radius;
    bool overlap;
    bool touching = false;  // exactly: only where no rounding comes in
  };
  const Case cases[] = {
      {"centre inside", {0.2f, 0.1f, -1}, 0.1f, true},
      {"touching a face", {1.5f, 0, 0}, 0.5f, true, true},
      {"just off a face", {1.51f, 0, 0}, 0.5f, false},
      // Bullet's own test rounds the box's corners by its margin; these are
      // the boxes' real corners.
      {"reaching a corner", btVector3(1, 0.5f, 2) + btVector3(corner, corner, corner) * 0.99f, 0.5f,
       true},
      {"just short of a corner", btVector3(1, 0.5f, 2) + btVector3(corner, corner, corner) * 1.02f,
       0.5f, false},
      {"over an edge", {1.3f, 0.8f, 0}, 0.43f, true},
      {"beside an edge", {1.3f, 0.8f, 0}, 0.42f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SphereBoxOverlap(c.centre, c.radius, half, box), c.overlap);
    // The same from a turned and moved frame.
    const btTransform frame = Pose({3, -2, 5}, 0.7f, 0.3f, -0.4f);
    if (!c.touching) {
      EXPECT_EQ(SphereBoxOverlap(frame(c.centre), c.radius, half, frame * box), c.overlap);
    }
    // And through the shapes Bullet builds, in either order.
    btBoxShape boxShape(half);
    btSphereShape sphereShape(c.radius);
    const btTransform at(btQuaternion::getIdentity(), c.centre);
    EXPECT_EQ(ShapesOverlap(OverlapShapeOf(sphereShape), at, OverlapShapeOf(boxShape), box),
              c.overlap);
    EXPECT_EQ(ShapesOverlap(OverlapShapeOf(boxShape), box, OverlapShapeOf(sphereShape), at),
              c.overlap);
  }

  std::mt19937 random(11);
  std::uniform_real_distribution<float> size(0.05f, 2), place(-3, 3), angle(-SIMD_PI, SIMD_PI);
  int decided = 0;
  for (int i = 0; i < 2000; ++i) {
    btVector3 h(size(random), size(random), size(random));
    btTransform pose = Pose({place(random), place(random), place(random)}, angle(random),
                            angle(random), angle(random));
    btVector3 centre(place(random), place(random), place(random));
    btScalar r = size(random);
    btScalar d = GjkDistance(centre, r, h, pose);
    if (std::abs(d) < 1e-3f) continue;  // touching: either answer is fair
    ++decided;
    ASSERT_EQ(SphereBoxOverlap(centre, r, h, pose), d < 0) << "case " << i << " distance " << d;
  }
  EXPECT_GT(decided, 1900);
}

TEST(ShapeOverlap, SpheresMeetWhenTheirCentresAreWithinBothRadii) {
  const btVector3 a(1, 2, 3);
  EXPECT_TRUE(SpheresOverlap(a, 0.5f, a + btVector3(0, 0.7f, 0), 0.25f));
  EXPECT_TRUE(SpheresOverlap(a, 0.5f, a + btVector3(0, 0, 0.75f), 0.25f)) << "touching";
  EXPECT_FALSE(SpheresOverlap(a, 0.5f, a + btVector3(0.6f, 0.5f, 0), 0.25f));
  btSphereShape s(0.5f), t(0.25f);
  EXPECT_FALSE(ShapesOverlap(OverlapShapeOf(s), btTransform(btQuaternion::getIdentity(), a),
                             OverlapShapeOf(t),
                             btTransform(btQuaternion::getIdentity(), a + btVector3(0.8f, 0, 0))));
}

}  // namespace
}  // namespace ps
