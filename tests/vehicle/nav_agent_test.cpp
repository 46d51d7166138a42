/*
 * Checks the agent that walks an object along straight legs, through its waypoints, to a
 * destination. Tests set its speeds and distances, give it a goal, tick the runtime and read
 * position, heading and remaining distance.
 */
#include "core/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/physics.h"
#include "core/runtime.h"
#include "tests/core/printers.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;

class NavAgentTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Rounded, because a product just short of a whole number would otherwise lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) rt.Tick(kFrame);
  }
  Vec3 Pos() const { return walker.transform().position(); }
  float Heading() const {
    Vec3 f = walker.transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  Runtime rt;
  GameObject& walker = rt.CreateObject("walker");
  NavAgent& agent = walker.AddComponent<NavAgent>();
};

TEST_F(NavAgentTest, WalksAtItsSpeedAndStopsWithinItsStoppingDistance) {
  agent.speed = 2;
  agent.stoppingDistance = 0.5f;
  agent.SetDestination({10, 0, 0});
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 10);
  Run(1);
  EXPECT_NEAR(Pos().x, 2, 1e-3f);
  EXPECT_NEAR(agent.remainingDistance(), 8, 1e-3f);
  EXPECT_FALSE(agent.hasArrived());
  // Stopping 0.5 short of 10 at speed 2 takes 4.75 s, and 5.5 s have passed by now.
  Run(4.5f);
  EXPECT_TRUE(agent.hasArrived());
  EXPECT_NEAR(Distance(Pos(), {10, 0, 0}), 0.5f, 1e-3f);
  Vec3 stopped = Pos();
  Run(2);
  EXPECT_EQ(Pos(), stopped);
}

TEST_F(NavAgentTest, TurnsTowardItsHeadingAtItsAngularSpeed) {
  agent.angularSpeed = 90;
  agent.speed = 0.1f;
  agent.SetDestination({50, 0, 0});  // facing +z, the goal lies at +x
  Run(0.5f);
  EXPECT_NEAR(Heading(), 45, 0.5f);
  // A further second could turn it to 135, but it stops at the goal's bearing.
  Run(1);
  EXPECT_NEAR(Heading(), 90, 1e-2f);
}

TEST_F(NavAgentTest, PassesItsWaypointsInOrderAndOnlyOnce) {
  agent.speed = 4;
  agent.waypoints = {{0, 0, 4}, {4, 0, 4}};
  agent.SetDestination({4, 0, 0});
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 12);
  // The route is three legs of 4. Six units cover the first leg and half of the second.
  Run(1.5f);
  EXPECT_NEAR(Pos().x, 2, 1e-3f);
  EXPECT_NEAR(Pos().z, 4, 1e-3f);
  Run(2);
  EXPECT_TRUE(agent.hasArrived());
  // A new goal from here goes straight there, not round the route again.
  agent.SetDestination({4, 0, -4});
  EXPECT_NEAR(agent.remainingDistance(), 4, 1e-4f);
}

TEST_F(NavAgentTest, AGoalWithinTheStoppingDistanceIsReachedAtOnce) {
  agent.stoppingDistance = 2;
  agent.SetDestination({1, 0, 1});
  EXPECT_TRUE(agent.hasArrived());
  Run(1);
  EXPECT_EQ(Pos(), (Vec3{}));
}

TEST_F(NavAgentTest, ABodyOnTheWalkerIsHandedToTheAgent) {
  auto& body = walker.AddComponent<Rigidbody>();
  // Run takes seconds, so this is one single frame.
  Run(kFrame);
  EXPECT_TRUE(body.isKinematic());
}

}  // namespace
}  // namespace ps
