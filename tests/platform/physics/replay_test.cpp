// The benchmarks' bare-Bullet replay: a world recorded while the game drove
// it, stepped again without the game, must drive the same path, or the
// ratio of the two timings compares different work.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/physics/test_vehicle.h"

namespace ps::test {
namespace {

class Replay : public PhysicsTest {};

TEST_F(Replay, NothingRecordedTakesNoTime) {
  Ground();
  Steps(10);
  std::vector<Vec3> ends{{1, 2, 3}};
  EXPECT_EQ(world.ReplayBare(&ends), 0);
  EXPECT_EQ(ends.size(), 1u);  // left alone
}

// The car weaves into a loose crate and under a gate that slides across
// its way: its drive, the crate's mass and the gate's motion must all be
// recorded for the bare world to end where the game's did.
TEST_F(Replay, BareWorldDrivesTheRecordedPath) {
  Ground(400);
  BoxCollider& crate = Box("crate", {0, 0.5f, 15}, {1, 1, 1});
  crate.gameObject().AddComponent<Rigidbody>().mass = 30;
  BoxCollider& gate = Box("gate", {-6, 1.5f, 40}, {4, 0.4f, 1});
  Rigidbody& gateBody = gate.gameObject().AddComponent<Rigidbody>();
  gateBody.SetKinematic(true);
  TestVehicle car = BuildVehicle(rt, {0, 0.6f, 0});
  Steps(30);  // settled before the recording starts, as a level is

  world.RecordForReplay();
  for (int i = 0; i < 600; ++i) {
    car.controller->throttleInput = i < 420 ? 0.8f : 0;
    car.controller->brakeInput = i < 420 ? 0 : 1;
    car.controller->steerInput = i < 200 ? 0 : 0.4f * std::sin(i * 0.02f);
    gate.transform().SetPosition({-6 + 0.02f * i, 1.5f, 40});
    rt.Tick(kStep);
  }
  const Vec3 gameEnd = car.root->transform().position();
  ASSERT_GT(Distance(gameEnd, {0, 0.6f, 0}), 20) << "the car hardly moved";
  ASSERT_GT(Distance(crate.transform().position(), {0, 0.5f, 15}), 0.5f) << "it missed the crate";

  std::vector<Vec3> ends;
  EXPECT_GT(world.ReplayBare(&ends), 0);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_LT(Distance(ends[0], gameEnd), 0.05f)
      << "bare " << ends[0].x << "," << ends[0].z << " game " << gameEnd.x << "," << gameEnd.z;
}

}  // namespace
}  // namespace ps::test
