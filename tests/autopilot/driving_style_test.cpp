/*
 * Compares the driving styles StyleFor derives from two vehicle tunings, then checks the corner
 * arcs ArcFor fits to them. The first test looks only at how values rank, not at the values
 * themselves. The second checks limits on the arcs: they stay on the legs, respect the turning
 * circle where the legs allow it, and stay within the grip above corner speed.
 */
#include "autopilot/driving_style.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ps::autopilot {
namespace {

VehicleTuning Small() {
  VehicleTuning t;
  t.wheelbase = 2.3f;
  t.maxSteerAngle = 38;
  t.steerSpeed = 4;
  t.frictionSlip = 2.6f;
  t.mass = 1000;
  return t;
}

VehicleTuning Long() {
  VehicleTuning t;
  t.wheelbase = 2.9f;
  t.maxSteerAngle = 35;
  t.steerSpeed = 3;
  t.frictionSlip = 1.8f;
  t.mass = 1550;
  return t;
}

// Metres inside the corner's point the arc passes.
float Cut(CornerArc a, float degrees) {
  // With a radius of 5 m and a right angle, 1 / cos 45 - 1 is 0.414, so the arc passes 2.07 m
  // inside. The cosine makes left and right turns give the same result.
  return a.radius * (1 / std::cos(degrees * 0.5f * kDeg2Rad) - 1);
}

TEST(DrivingStyle, ABiggerSlowerSteeringHeavierVehicleIsDrivenMoreCarefully) {
  const DrivingStyle small = StyleFor(Small()), big = StyleFor(Long());
  EXPECT_GT(TurnRadius(big, 4), TurnRadius(small, 4));
  EXPECT_GT(big.steerLag, small.steerLag);
  EXPECT_LT(big.decel, small.decel) << "the same brakes stop more mass later";
  EXPECT_LT(big.lateralAccel, small.lateralAccel);
  EXPECT_GT(Lookahead(big, 9), Lookahead(small, 9));
  EXPECT_GT(TurnRadius(small, 20), TurnRadius(small, 4)) << "less lock at speed";
}

TEST(DrivingStyle, ArcThroughACornerFitsTheVehicleAndTheLegs) {
  const DrivingStyle small = StyleFor(Small()), big = StyleFor(Long());
  struct Case {
    const char* what;
    // A reference: `small` and `big` above must outlive the cases.
    const DrivingStyle& style;
    float degrees, maxTangent;
  } cases[] = {
      {"right angle, small car", small, 90, 25}, {"right angle, long car", big, 90, 25},
      {"left right angle", big, -90, 25},        {"shallow bend", small, 14, 17},
      {"jog between short legs", big, 34, 3.5f}, {"hairpin between short legs", small, 150, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CornerArc a = ArcFor(c.style, c.degrees, c.maxTangent);
    const float half = std::abs(c.degrees) * 0.5f * kDeg2Rad;
    // An arc touches each leg radius * tan(half) before the corner. For the hairpin, 150 degrees
    // and 2 m, that caps the radius at 2 / tan 75, or 0.54 m.
    EXPECT_LE(a.radius * std::tan(half), c.maxTangent + 1e-3f) << "the arc stays on the legs";
    EXPECT_GE(a.speed, c.style.cornerSpeed);
    EXPECT_LE(a.speed, c.style.cruise);
    // As near the corner's point as the vehicle can turn at the arc's speed, if the legs allow.
    const bool legsAllow = TurnRadius(c.style, a.speed) * std::tan(half) <= c.maxTangent;
    if (legsAllow) {
      EXPECT_GE(a.radius, TurnRadius(c.style, a.speed) - 1e-3f);
      // A cut deeper than cornerCut is accepted only when the arc is already the tightest the
      // vehicle can drive at that speed.
      EXPECT_TRUE(Cut(a, c.degrees) <= c.style.cornerCut + 1e-3f ||
                  a.radius <= TurnRadius(c.style, a.speed) + 1e-3f);
    }
    // cornerSpeed is the floor, so an arc driven at it may exceed lateralAccel. Above it, v * v /
    // r must hold: 6 m/s on a 9 m radius is 4 m/s2.
    if (a.speed > c.style.cornerSpeed) {
      EXPECT_LE(a.speed * a.speed / a.radius, c.style.lateralAccel + 1e-3f) << "within the grip";
    }
  }
  EXPECT_EQ(ArcFor(small, 1, 20).radius, 0) << "straight on needs no arc";
  // At 180 degrees the half angle is 90, whose tangent has no bound, so no arc fits between the
  // legs.
  const CornerArc back = ArcFor(small, 180, 20);
  EXPECT_EQ(back.radius, 0) << "turning back is done on the spot";
  EXPECT_EQ(back.speed, small.cornerSpeed);
  EXPECT_GT(ArcFor(big, 90, 25).radius, ArcFor(small, 90, 25).radius)
      << "the long car turns in earlier";
  EXPECT_GT(ArcFor(small, 14, 17).speed, ArcFor(small, 90, 25).speed);
}

}  // namespace
}  // namespace ps::autopilot
