// Collision enter between solid colliders: who is told, with what.
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/physics/test_vehicle.h"

namespace ps::test {
namespace {

class Collisions : public PhysicsTest {};

TEST_F(Collisions, AFallingBoxHitsTheGroundOnceAndBothHearIt) {
  GameObject& ground = Ground();
  ground.SetTag("Road");
  EventLog& groundLog = ground.AddComponent<EventLog>();
  BoxCollider& box = Box("crate", {0, 3, 0}, {1, 1, 1});
  box.gameObject().SetTag("Obstacle");
  box.gameObject().AddComponent<Rigidbody>();
  EventLog& boxLog = box.gameObject().AddComponent<EventLog>();
  Seconds(3);  // falls, lands, settles
  EXPECT_EQ(boxLog.events, (std::vector<std::string>{"hit ground/Road"}));
  EXPECT_EQ(groundLog.events, (std::vector<std::string>{"hit crate/Obstacle"}));
}

// Records the first collision it heard in full.
class FirstHit : public Component {
 public:
  Collision first;
  int count = 0;
  void OnCollisionEnter(const Collision& c) override {
    if (count++ == 0) first = c;
  }
};

TEST_F(Collisions, AVehicleHittingAnObstacleTellsTheBodyAndTheTouchingChild) {
  Ground();
  BoxCollider& wall = Box("wall", {0, 1, 12}, {10, 2, 1});
  wall.gameObject().SetTag("Obstacle");
  TestVehicle car = BuildVehicle(rt, {0, 0.6f, 0});
  auto& carHits = car.root->AddComponent<FirstHit>();
  auto& bodyHits = car.root->FindChild("colBody")->AddComponent<FirstHit>();
  auto& rearHits = car.root->FindChild("back")->AddComponent<FirstHit>();
  car.controller->throttleInput = 1;
  Seconds(4);
  ASSERT_GT(carHits.count, 0);
  EXPECT_EQ(carHits.first.gameObject, &wall.gameObject());
  EXPECT_EQ(carHits.first.collider, &wall);
  EXPECT_GT(bodyHits.count, 0);
  EXPECT_EQ(bodyHits.first.gameObject->tag(), "Obstacle");
  EXPECT_EQ(rearHits.count, 0);  // the rear probe never touched the wall
  // Seen from the car: the wall pushes back (-z) and the car was closing in.
  EXPECT_LT(bodyHits.first.normal.z, -0.5f);
  EXPECT_GT(bodyHits.first.relativeVelocity.z, 1.0f);
  EXPECT_NEAR(bodyHits.first.point.z, 11.5f, 0.3f);
}

TEST_F(Collisions, KinematicAndStaticNeverCollide) {
  EventLog& groundLog = Ground().AddComponent<EventLog>();
  BoxCollider& lift = Box("lift", {0, 0.2f, 0}, {1, 1, 1});
  lift.gameObject().AddComponent<Rigidbody>().SetKinematic(true);
  EventLog& liftLog = lift.gameObject().AddComponent<EventLog>();
  Seconds(1);
  EXPECT_TRUE(groundLog.events.empty());
  EXPECT_TRUE(liftLog.events.empty());
}

}  // namespace
}  // namespace ps::test
