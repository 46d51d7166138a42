// The raycast vehicle driven by its controller's inputs on flat ground.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/physics/test_vehicle.h"

namespace ps::test {
namespace {

class Vehicle : public PhysicsTest {
 protected:
  // Vehicles standing on a large flat ground, settled on their wheels.
  std::vector<TestVehicle> Cars(int n, const VehicleTuning& tuning = {}) {
    Ground(2000);
    std::vector<TestVehicle> cars;
    for (int i = 0; i < n; ++i) cars.push_back(BuildVehicle(rt, {20.0f * i, 0.6f, 0}, 0, tuning));
    Seconds(1);
    return cars;
  }
  static Vec3 Pos(const TestVehicle& v) { return v.root->transform().position(); }
  static Vec3 Fwd(const TestVehicle& v) { return v.root->transform().forward(); }
};

TEST_F(Vehicle, StandsOnItsWheels) {
  TestVehicle car = Cars(1)[0];
  EXPECT_LT(car.controller->speed(), 0.5f);
  // Mounts above the ground by the wheel radius plus the loaded spring.
  EXPECT_NEAR(Pos(car).y, 0.35f + 0.3f - 0.08f, 0.05f);
  EXPECT_LT(Angle(car.root->transform().rotation(), Quat::Identity()), 0.5f);
}

// Dropped from a height, as a continue drops a new vehicle: a hard landing
// bottoms the springs out and sets the body on the ground, and the wheels
// must still find the ground and lift it back to its ride height.
struct Drop {
  const char* what;
  float height;  // of the wheel mounts above the ground
  float bodyHeight, bodyTall, stiffness;
};
void PrintTo(const Drop& d, std::ostream* os) { *os << d.what; }

class VehicleDrop : public Vehicle, public ::testing::WithParamInterface<Drop> {};

TEST_P(VehicleDrop, LandsOnItsWheelsAndDrivesOn) {
  const Drop& d = GetParam();
  VehicleTuning tuning;
  tuning.bodyHeight = d.bodyHeight;
  tuning.bodySize.y = d.bodyTall;
  tuning.suspensionStiffness = d.stiffness;
  Ground(2000);
  TestVehicle car = BuildVehicle(rt, {0, d.height, 0}, 0, tuning);
  Seconds(3);
  const float sag = 9.81f / 4 / d.stiffness;  // each spring carries a quarter of the weight
  const float ride = tuning.wheelRadius + tuning.suspensionRestLength - sag;
  EXPECT_NEAR(Pos(car).y, ride, 0.05f) << "not on its wheels";
  EXPECT_GT(car.root->transform().up().y, 0.95f);
  car.controller->throttleInput = 1;
  Seconds(2);
  EXPECT_GT(Pos(car).z, 5) << "it does not drive";
}

// 6.5 m: a save point's height above the ground and the continue's 5 m raise.
INSTANTIATE_TEST_SUITE_P(Heights, VehicleDrop,
                         ::testing::Values(Drop{"gentle", 1, 0.65f, 1.1f, 30},
                                           Drop{"continue", 6.5f, 0.65f, 1.1f, 30},
                                           Drop{"continueTallBody", 6.5f, 0.7f, 1.25f, 24},
                                           Drop{"high", 12, 0.65f, 1.1f, 30}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Vehicle, AcceleratesStraightThenBrakes) {
  TestVehicle car = Cars(1)[0];
  car.controller->throttleInput = 1;
  Seconds(4);
  float fast = car.controller->speed();
  EXPECT_GT(fast, 50);
  EXPECT_GT(car.controller->forwardSpeed(), 0);
  EXPECT_GT(Pos(car).z, 25);
  EXPECT_NEAR(Pos(car).x, 0, 0.2f);
  car.controller->throttleInput = 0;
  car.controller->brakeInput = 1;
  Seconds(1);
  EXPECT_LT(car.controller->speed(), fast - 20);  // about 7.5 m/s² of braking
  EXPECT_FALSE(car.controller->reversing());
}

TEST_F(Vehicle, BrakeHeldAtAStandstillReversesAndThrottleThenBrakesTheRollBack) {
  TestVehicle car = Cars(1)[0];
  VehicleController& c = *car.controller;
  c.brakeInput = 1;
  Seconds(4);
  EXPECT_TRUE(c.reversing());
  EXPECT_LT(c.forwardSpeed(), -5);
  EXPECT_LT(c.speed(), c.tuning.reverseTopSpeed + 1);
  EXPECT_LT(Pos(car).z, -5);
  c.brakeInput = 0;
  c.throttleInput = 1;
  float rolling = c.forwardSpeed();
  Steps(20);
  EXPECT_LT(c.forwardSpeed(), 0);  // still rolling back, but slower
  EXPECT_GT(c.forwardSpeed(), rolling + 2);
  Seconds(2);
  EXPECT_FALSE(c.reversing());
  EXPECT_GT(c.forwardSpeed(), 2);
}

TEST_F(Vehicle, SteeringTurnsTheHeadingTheWayItPoints) {
  auto cars = Cars(2);
  TestVehicle right = cars[0], left = cars[1];
  for (TestVehicle& v : cars) v.controller->throttleInput = 0.5f;
  right.controller->steerInput = 1;
  left.controller->steerInput = -1;
  Seconds(3);
  EXPECT_GT(Fwd(right).x, 0.5f);
  EXPECT_LT(Fwd(left).x, -0.5f);
  // Still upright.
  EXPECT_GT(right.root->transform().up().y, 0.95f);
  EXPECT_GT(left.root->transform().up().y, 0.95f);
}

TEST_F(Vehicle, HandbrakeSlowsMoreThanCoasting) {
  auto cars = Cars(2);
  for (TestVehicle& v : cars) v.controller->throttleInput = 1;
  Seconds(3);
  for (TestVehicle& v : cars) v.controller->throttleInput = 0;
  cars[1].controller->handbrakeInput = 1;
  Seconds(1);
  EXPECT_LT(cars[1].controller->speed(), cars[0].controller->speed() - 15);
  EXPECT_GT(cars[0].controller->speed(), 30);  // coasting keeps most of it
}

TEST_F(Vehicle, BoostRaisesSpeedAndTheTopSpeedHolds) {
  VehicleTuning slow;
  slow.topSpeed = 40;
  auto cars = Cars(2, slow);
  for (TestVehicle& v : cars) v.controller->throttleInput = 1;
  cars[1].controller->boostInput = 2.5f;
  Seconds(8);
  EXPECT_NEAR(cars[0].controller->speed(), 40, 3);
  EXPECT_GT(cars[1].controller->speed(), 55);  // boost lifts the top speed too
}

TEST_F(Vehicle, IgnoresInputsWhileItMayNotBeControlled) {
  TestVehicle car = Cars(1)[0];
  Vec3 start = Pos(car);
  car.controller->canControl = false;
  car.controller->throttleInput = 1;
  car.controller->steerInput = 1;
  Seconds(2);
  EXPECT_LT(car.controller->speed(), 0.5f);
  EXPECT_LT(Distance(Pos(car), start), 0.05f);
  EXPECT_EQ(car.controller->steerAngle(), 0);
  car.controller->canControl = true;
  Seconds(1);
  EXPECT_GT(car.controller->speed(), 10);
}

TEST_F(Vehicle, WheelVisualsSteerAndSpin) {
  TestVehicle car = Cars(1)[0];
  GameObject& wheel = *car.root->FindChild("wheelFL");
  car.controller->throttleInput = 0.3f;
  car.controller->steerInput = 1;
  Seconds(1);
  // At the front left mount, on the ground.
  Vec3 local = car.root->transform().InverseTransformPoint(wheel.transform().position());
  EXPECT_NEAR(local.x, -0.8f, 0.01f);
  EXPECT_NEAR(local.z, 1.3f, 0.01f);
  EXPECT_NEAR(wheel.transform().position().y, 0.35f, 0.05f);
  // Steered right by the controller's angle: its axle turns with it.
  Quat inCar = car.root->transform().rotation().Inverse() * wheel.transform().rotation();
  Vec3 axle = inCar * Vec3{1, 0, 0};
  float yaw = std::atan2(-axle.z, axle.x) * kRad2Deg;
  EXPECT_NEAR(yaw, car.controller->steerAngle(), 0.5f);
  EXPECT_GT(car.controller->steerAngle(), 10);
  // And rolls: the rotation about the axle changes from step to step.
  Quat before = wheel.transform().rotation();
  Steps(1);
  EXPECT_GT(Angle(before, wheel.transform().rotation()), 1.0f);
}

// The wheel objects are remembered between steps; a replaced, renamed or
// moved-away wheel must not keep (or miss) the pose.
TEST_F(Vehicle, WheelVisualsFollowReplacedAndRemovedWheels) {
  TestVehicle car = Cars(1)[0];
  auto onMount = [&](const GameObject& w) {
    Vec3 local = car.root->transform().InverseTransformPoint(w.transform().position());
    return std::fabs(local.x + 0.8f) < 0.01f && std::fabs(local.z - 1.3f) < 0.01f;
  };
  GameObject& old = *car.root->FindChild("wheelFL");
  rt.Destroy(old);
  GameObject& replacement = rt.CreateObject("wheelFL", car.root);
  Steps(2);
  EXPECT_TRUE(onMount(replacement));

  replacement.SetName("spare");
  GameObject& renamedIn = rt.CreateObject("tyre", car.root);
  renamedIn.SetName("wheelFL");
  Steps(1);
  EXPECT_TRUE(onMount(renamedIn));
  replacement.transform().SetLocalPosition({0, 9, 0});
  Steps(1);
  EXPECT_EQ(replacement.transform().localPosition(), (Vec3{0, 9, 0}));  // no longer a wheel

  renamedIn.SetParent(nullptr);
  renamedIn.transform().SetLocalPosition({0, 9, 0});
  Steps(1);
  EXPECT_EQ(renamedIn.transform().position(), (Vec3{0, 9, 0}));
}

TEST_F(Vehicle, StartingTellsTheSpawnListenersWithTheAiFlag) {
  std::vector<std::pair<std::string, bool>> heard;
  int id = VehicleSpawned::Subscribe(
      [&](VehicleController& v, bool isAI) { heard.emplace_back(v.gameObject().name(), isAI); });
  Ground();
  BuildVehicle(rt, {0, 0.6f, 0}, 0, {}, "player");
  TestVehicle ai = BuildVehicle(rt, {10, 0.6f, 0}, 0, {}, "traffic");
  ai.controller->isAI = true;
  Steps(1);
  VehicleSpawned::Unsubscribe(id);
  BuildVehicle(rt, {20, 0.6f, 0}, 0, {}, "late");
  Steps(1);
  EXPECT_EQ(heard,
            (std::vector<std::pair<std::string, bool>>{{"player", false}, {"traffic", true}}));
}

}  // namespace
}  // namespace ps::test
