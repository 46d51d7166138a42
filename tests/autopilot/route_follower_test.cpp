#include "autopilot/route_follower.h"

#include <gtest/gtest.h>

namespace ps::autopilot {
namespace {

// A vehicle at the origin facing +z; the leg runs from it to `to`.
struct Case {
  const char* what;
  Vec2 to;
  bool reverse;
  float speed;  // m/s along forward
  Pedals expected;
};

Pedals P(bool gas, bool brake, bool left, bool right) {
  Pedals p;
  p.gas = gas;
  p.brake = brake;
  p.left = left;
  p.right = right;
  return p;
}

TEST(RouteFollowerDecision, PressesTheControlsThePointCallsFor) {
  const Case cases[] = {
      {"ahead, standing: gas, no arrow", {0, 40}, false, 0, P(true, false, false, false)},
      {"ahead, at cruise: coast", {0, 40}, false, 9, P(false, false, false, false)},
      {"ahead, far too fast: brake", {0, 40}, false, 20, P(false, true, false, false)},
      {"ahead, close: brake to stop on it", {0, 2}, false, 6, P(false, true, false, false)},
      {"ahead-left: left arrow", {-10, 20}, false, 3, P(true, false, true, false)},
      {"ahead-right: right arrow", {10, 20}, false, 3, P(true, false, false, true)},
      {"behind-left in D: full left, slow", {-3, -20}, false, 8, P(false, true, true, false)},
      {"behind-right in D: full right", {3, -20}, false, 1, P(true, false, false, true)},
      {"behind in R, rolling forward: brake through zero",
       {0, -20},
       true,
       2,
       P(false, true, false, false)},
      {"behind in R, standing: brake drives back", {0, -20}, true, 0, P(false, true, false, false)},
      {"behind in R, too fast back: gas slows", {0, -20}, true, -8, P(true, false, false, false)},
      {"behind-right in R: right arrow swings the tail right",
       {6, -20},
       true,
       -2,
       P(false, true, false, true)},
      {"behind-left in R: left arrow", {-6, -20}, true, -2, P(false, true, true, false)},
  };
  for (const Case& c : cases) {
    CarState car;
    car.speed = c.speed;
    Leg leg;
    leg.to = c.to;
    leg.reverse = c.reverse;
    EXPECT_EQ(DecideLeg(car, leg, DrivingStyle{}), c.expected) << c.what;
  }
}

TEST(RouteFollowerDecision, ArrowIsLetGoOnceItPullsAsHardAsWanted) {
  CarState car;
  car.speed = 3;
  Leg leg;
  leg.to = {10, 20};
  car.steer = 1;  // already at full right, more than the point needs
  EXPECT_TRUE(DecideLeg(car, leg, DrivingStyle{}).left);
  car.steer = 0.2f;
  EXPECT_TRUE(DecideLeg(car, leg, DrivingStyle{}).right);
}

TEST(RouteFollowerDecision, SlowsForASharpCornerButNotForAStraightOn) {
  DrivingStyle style;
  CarState car;
  car.position = {0, 20};
  car.speed = 9;
  // 10 m short of the corner at cruise: a right angle needs braking, a straight on does not.
  Route corner{{{{0, 30}, false}, {{20, 30}, false}}, {}};
  Route straight{{{{0, 30}, false}, {{0, 60}, false}}, {}};
  RouteFollower a(corner, {0, 0}, style), b(straight, {0, 0}, style);
  EXPECT_TRUE(a.Decide(car).brake);
  EXPECT_FALSE(b.Decide(car).brake);
}

TEST(RouteFollower, StopsOnTheLastPointWithTheHandbrakeAndFinishesAtRest) {
  Route r{{{{0, 10}, false}}, {}};
  RouteFollower f(r, {0, 0});
  CarState car;
  car.position = {0, 9.8f};
  car.speed = 0.5f;
  Pedals p = f.Decide(car);
  EXPECT_TRUE(p.handbrake);
  EXPECT_FALSE(p.gas || p.brake);
  EXPECT_FALSE(f.finished());
  car.speed = 0;
  f.Decide(car);
  EXPECT_TRUE(f.finished());
}

TEST(RouteFollower, GearChangeIsPassedOnlyOnceNearlyOnThePointThenDrivesBack) {
  Route r{{{{0, 20}, false}, {{0, 5}, true}}, {}};
  RouteFollower f(r, {0, 0});
  CarState car;
  car.position = {0, 17};
  car.speed = 2;
  f.Decide(car);
  EXPECT_FALSE(f.reverse()) << "3 m short of the point the D stretch goes on";
  car.position = {0, 19.5f};
  Pedals p = f.Decide(car);
  EXPECT_TRUE(f.reverse());
  EXPECT_TRUE(p.brake) << "braking through zero starts the R stretch";
}

}  // namespace
}  // namespace ps::autopilot
