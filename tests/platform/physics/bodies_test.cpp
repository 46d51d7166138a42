// Rigid bodies: dynamic bodies falling and resting, kinematic bodies and
// teleports following their objects, raycasts.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace ps::test {
namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, ADynamicBoxFallsAndRestsOnTheGround) {
  Ground();
  BoxCollider& box = Box("crate", {0, 4, 0}, {1, 1, 1});
  Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
  // 30 steps of 1/60 s are half a second.
  Steps(30);
  float midway = box.transform().position().y;
  // The formula gives 2.774. Stepping that updates velocity first falls slightly further, 9.81 /
  // 3600 * 465 = 1.267 m, to 2.733, well within the tolerance.
  EXPECT_NEAR(midway, 4 - 0.5f * 9.81f * 0.25f, 0.1f);  // free fall for half a second
  EXPECT_GT(body.velocity().y, -9.81f * 0.5f - 0.1f);
  Seconds(3);
  // The ground's top is at y = 0, so a 1 m crate rests with its centre at 0.5.
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(body.speed(), 0.05f);
  EXPECT_LT(Angle(box.transform().rotation(), Quat::Identity()), 1.0f);
}

TEST_F(Bodies, AKinematicBodyFollowsItsObject) {
  BoxCollider& lift = Box("lift", {0, 0, 0}, {2, 0.5f, 2});
  Rigidbody& body = lift.gameObject().AddComponent<Rigidbody>();
  body.SetKinematic(true);
  // Puts the body in the world at its first place, so that the next step sees a move and not a new
  // body.
  Steps(1);
  lift.transform().SetPosition({10, 0, 0});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({10, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.collider, &lift);
  // The lift is 0.5 high and centred on y = 0, so its top is at 0.25.
  EXPECT_NEAR(hit.point.y, 0.25f, 0.01f);
  // The old place must be empty. There is no ground in this test, so a hit could only be a lift
  // left behind.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, nullptr));
  // 10 m in 1/60 s is 600 m/s.
  EXPECT_NEAR(body.velocity().x, 10 * 60.0f, 1.0f);          // moved 10 m in one step
  EXPECT_EQ(lift.transform().position(), (Vec3{10, 0, 0}));  // never written back
  // Gravity does not move it.
  Steps(30);
  EXPECT_EQ(lift.transform().position(), (Vec3{10, 0, 0}));
}

// Static colliders are only looked at when something on their chain changed;
// each way game code can move one must still reach the world.
TEST_F(Bodies, AStaticColliderFollowsEveryMoveOfItsChain) {
  GameObject& lot = rt.CreateObject("lot");
  GameObject& row = rt.CreateObject("row", &lot);
  // The chain is lot, row, kerb: the kerb hangs two levels down, so moves of its parent and
  // grandparent can both be tried.
  BoxCollider& kerb = Box("kerb", {0, 0, 0}, {1, 1, 1}, false, &row);
  GameObject& dock = rt.CreateObject("dock");
  dock.transform().SetLocalPosition({0, 0, 30});
  struct Move {
    const char* name;
    std::function<void()> apply;
    Vec3 at;        // where the kerb's centre is then
    float halfTop;  // how far its top is above the centre
  };
  // The moves add up, so their order matters: each expected place includes the moves before it.
  const Move moves[] = {
      {"itself",
       [&] {
         kerb.transform().SetLocalPosition({5, 0, 0});
       },
       {5, 0, 0},
       0.5f},
      {"its grandparent",
       [&] {
         lot.transform().SetLocalPosition({0, 0, 10});
       },
       {5, 0, 10},
       0.5f},
      {"its parent turned",
       [&] {
         // A quarter turn about y takes the kerb's local (5, 0, 0) to (0, 0, -5); with the lot at
         // z = 10 that is z = 5.
         row.transform().SetLocalEulerAngles({0, 90, 0});
       },
       {0, 0, 5},
       0.5f},
      {"its parent scaled",
       [&] {
         // The centre stays where it was; only the half height grows, 0.5 * 3 = 1.5.
         row.transform().SetLocalScale({1, 3, 1});
       },
       {0, 0, 5},
       1.5f},
      {"its parent reparented", [&] { row.SetParent(&dock); }, {0, 0, 25}, 1.5f},
      {"its new grandparent",
       [&] {
         // Reparenting kept the row's local pose, so the kerb stays 5 short of the dock in z: 30 -
         // 5 = 25 before, 40 - 5 = 35 now.
         dock.transform().SetLocalPosition({0, 0, 40});
       },
       {0, 0, 35},
       1.5f},
      {"moved as another collider comes",
       [&] {
         lot.transform().SetLocalPosition({0, 0, 0});  // not dock's chain any more: no effect
         dock.transform().SetLocalPosition({0, 0, 50});
         // A collider added in the same step as the move must not hide the kerb's own change.
         Box("cone", {-40, 0, 0}, {1, 1, 1});
       },
       {0, 0, 45},
       1.5f},
  };
  // The kerb enters the world at its first place, so the first entry tests a move rather than a
  // creation.
  Steps(1);
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    // Taken before the move, to check afterwards that nothing was left at the old place.
    Vec3 before = kerb.transform().TransformPoint(kerb.center);
    m.apply();
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(m.at + Vec3{0, 5, 0}, {0, -1, 0}, 10, &hit));
    EXPECT_EQ(hit.collider, &kerb);
    EXPECT_NEAR(hit.point.y, m.at.y + m.halfTop, 0.01f);
    // Scaling leaves the centre in place, so the old spot is rightly still occupied and the check
    // is left out.
    if (Distance(before, m.at) > 1) {
      EXPECT_FALSE(world.Raycast(before + Vec3{0, 5, 0}, {0, -1, 0}, 10, nullptr));
    }
  }
}

TEST_F(Bodies, ADynamicBodyMovedByGameCodeIsTeleported) {
  Ground();
  BoxCollider& box = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  box.gameObject().AddComponent<Rigidbody>();
  // Lets the crate settle first, so it has next to no speed when it is moved.
  Seconds(1);
  box.transform().SetPosition({5, 3, 5});
  Steps(1);
  Vec3 p = box.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4f);
  EXPECT_NEAR(p.z, 5, 1e-4f);
  EXPECT_LT(p.y, 3);  // and falls on from there
  // One step from rest falls only about 9.81 / 3600 = 0.003 m. A lower y would mean the body was
  // not placed at 3.
  EXPECT_GT(p.y, 2.9f);
  Seconds(2);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, AFrozenBodyKeepsItsRotationWhenPushedOffCentre) {
  Ground();
  BoxCollider& box = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
  body.freezeRotation = true;
  Steps(1);
  // The push is at the crate's top, 0.5 above its centre, so a body free to turn would tip.
  body.AddForceAtPosition({300, 0, 0}, {0, 1, 0}, ForceMode::kImpulse);
  Seconds(1);
  // Shows the impulse did act, so the unchanged rotation below means something.
  EXPECT_GT(box.transform().position().x, 0.5f);
  EXPECT_LT(Angle(box.transform().rotation(), Quat::Identity()), 0.01f);
}

TEST_F(Bodies, RaycastsHitTheNearestSolidChildAndPassThroughTriggers) {
  Ground();
  GameObject& car = rt.CreateObject("car");
  // With the car at y = 3 the children's tops are at 5.5 for the sensor, 4.1 for the roof and 3.1
  // for the floor, so a ray from above meets the trigger first.
  car.transform().SetPosition({0, 3, 0});
  car.AddComponent<Rigidbody>().SetKinematic(true);
  Box("sensor", {0, 2, 0}, {3, 1, 3}, true, &car);
  BoxCollider& roof = Box("roof", {0, 1, 0}, {2, 0.2f, 2}, false, &car);
  Box("floor", {0, 0, 0}, {2, 0.2f, 2}, false, &car);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
  EXPECT_EQ(hit.collider, &roof);
  EXPECT_NEAR(hit.point.y, 4.1f, 0.01f);
  // 10 - 4.1 = 5.9; stopping at the sensor would give 4.5.
  EXPECT_NEAR(hit.distance, 5.9f, 0.01f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  // Too short to reach it.
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 5, &hit));
}

}  // namespace
}  // namespace ps::test
