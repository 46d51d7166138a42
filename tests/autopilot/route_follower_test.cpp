/*
 * Tests pedal choice at two levels. DecidePedals is called directly with a car state, an aim point
 * and a target speed, and its pedals are compared with a table or with the current steering.
 * RouteFollower is given a whole route and keeps its progress between Decide calls, so those tests
 * move the car by hand and call Decide again to step it through a gear change or a stop. Signs
 * matter throughout: negative speed is backwards, and negative steer is left.
 */
#include "autopilot/route_follower.h"

#include <gtest/gtest.h>

namespace ps::autopilot {
namespace {

// A vehicle at the origin facing +z, steering for `aim` at `target` m/s.
struct Case {
  const char* what;
  Vec2 aim;
  bool reverse;
  float speed;   // m/s along forward
  // Unsigned, unlike `speed`: in R a speed of -8 with a target of 3 is 5 m/s too fast.
  float target;  // m/s the way of travel
  Pedals expected;
};

// Leaves the handbrake at its default; the table only covers the other four controls.
Pedals P(bool gas, bool brake, bool left, bool right) {
  Pedals p;
  p.gas = gas;
  p.brake = brake;
  p.left = left;
  p.right = right;
  return p;
}

TEST(RouteFollowerDecision, PressesTheControlsTheAimAndSpeedCallFor) {
  // The target is not the only limit on speed: with the aim behind in D, 8 m/s gets the brake
  // although the target is 9, while 1 m/s gets gas. In R the pedals swap roles, so brake speeds
  // the car up backwards and gas slows it.
  const Case cases[] = {
      {"ahead, standing: gas, no arrow", {0, 40}, false, 0, 9, P(true, false, false, false)},
      {"ahead, at the speed: coast", {0, 40}, false, 9, 9, P(false, false, false, false)},
      {"ahead, too fast: brake", {0, 40}, false, 9, 3, P(false, true, false, false)},
      {"ahead-left: left arrow", {-10, 20}, false, 3, 9, P(true, false, true, false)},
      {"ahead-right: right arrow", {10, 20}, false, 3, 9, P(true, false, false, true)},
      {"behind-left in D: full left, slow", {-3, -20}, false, 8, 9, P(false, true, true, false)},
      {"behind-right in D: full right", {3, -20}, false, 1, 9, P(true, false, false, true)},
      {"behind in R, rolling forward: brake through zero",
       {0, -20},
       true,
       2,
       3,
       P(false, true, false, false)},
      {"behind in R, standing: brake drives back",
       {0, -20},
       true,
       0,
       3,
       P(false, true, false, false)},
      {"behind in R, too fast back: gas slows",
       {0, -20},
       true,
       -8,
       3,
       P(true, false, false, false)},
      {"behind-right in R: right arrow swings the tail right",
       {6, -20},
       true,
       -2,
       3,
       P(false, true, false, true)},
      {"behind-left in R: left arrow", {-6, -20}, true, -2, 3, P(false, true, true, false)},
  };
  for (const Case& c : cases) {
    CarState car;
    car.speed = c.speed;
    EXPECT_EQ(DecidePedals(car, c.aim, c.target, c.reverse, DrivingStyle{}), c.expected) << c.what;
  }
}

TEST(RouteFollowerDecision, ArrowIsLetGoOnceItPullsAsHardAsWanted) {
  CarState car;
  car.speed = 3;
  const Vec2 aim{10, 10};  // wants about a third of the right arrow's pull
  // The three steer values bracket the wanted pull: 1 is too far right, so the left arrow takes it
  // back; 0.35 is close enough for no arrow; 0 still needs the right one.
  car.steer = 1;
  EXPECT_TRUE(DecidePedals(car, aim, 9, false, DrivingStyle{}).left);
  car.steer = 0.35f;
  Pedals p = DecidePedals(car, aim, 9, false, DrivingStyle{});
  EXPECT_FALSE(p.left || p.right);
  car.steer = 0;
  EXPECT_TRUE(DecidePedals(car, aim, 9, false, DrivingStyle{}).right);
}

TEST(RouteFollowerDecision, SlowsForASharpCornerButNotForAStraightOn) {
  DrivingStyle style;
  CarState car;
  car.position = {0, 20};
  car.speed = 9;
  // 10 m short of the corner at cruise: a right angle needs braking, a straight on does not.
  Route corner{{{{0, 30}, false}, {{20, 30}, false}}, {}};
  Route straight{{{{0, 30}, false}, {{0, 60}, false}}, {}};
  // Both followers share the style and the car, so the direction of the second leg alone decides
  // whether the brake is pressed.
  RouteFollower a(corner, {0, 0}, style), b(straight, {0, 0}, style);
  EXPECT_TRUE(a.Decide(car).brake);
  EXPECT_FALSE(b.Decide(car).brake);
}

TEST(RouteFollower, StopsOnTheLastPointWithTheHandbrakeAndFinishesAtRest) {
  Route r{{{{0, 10}, false}}, {}};
  RouteFollower f(r, {0, 0});
  CarState car;
  car.position = {0, 9.8f};
  // 0.2 m short and still rolling: close enough for the handbrake, but not finished until the
  // speed is 0.
  car.speed = 0.5f;
  Pedals p = f.Decide(car);
  EXPECT_TRUE(p.handbrake);
  EXPECT_FALSE(p.gas || p.brake);
  EXPECT_FALSE(f.finished());
  car.speed = 0;
  // finished() changes only through Decide, so the follower has to see the stopped car once more.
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
  // Half a metre short counts as on the point. The car still rolls forward at 2 m/s, so the brake
  // first stops it and then drives it back.
  car.position = {0, 19.5f};
  Pedals p = f.Decide(car);
  EXPECT_TRUE(f.reverse());
  EXPECT_TRUE(p.brake) << "braking through zero starts the R stretch";
}

TEST(RouteFollower, NearTheEndOfAStretchSteersForTheLineRunningOnNotForItsEndPoint) {
  // Backing into a bay 20 cm off its middle, nearly there: a small correction, not full lock.
  Route r{{{{0, 20}, false}, {{0, 0}, true}}, {}};
  RouteFollower f(r, {0, 0});
  CarState car;
  car.position = {0, 19.5f};
  // Called only to pass the gear change, half a metre short of it; the next Decide then works on
  // the R stretch.
  f.Decide(car);
  ASSERT_TRUE(f.reverse());
  // The car is 0.2 m right of the line with 0.9 m to go. Aiming at the end point would mean an
  // angle of about 12.5 degrees; a point 4 m back along the extended line needs only about 3. The
  // steer of -0.4 already pulls left, so no more left arrow is expected.
  car.position = {0.2f, 0.9f};
  car.speed = -1.5f;
  car.steer = -0.4f;
  Pedals p = f.Decide(car);
  EXPECT_FALSE(p.left);
  EXPECT_FALSE(p.handbrake) << "still short of the bay's centre";
}

}  // namespace
}  // namespace ps::autopilot
