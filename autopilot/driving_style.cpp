#include "autopilot/driving_style.h"

#include <algorithm>
#include <cmath>

namespace ps::autopilot {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kGripShare = 0.16f;  // of the tyres' grip a turn may use
constexpr float kBrakeShare = 0.3f;  // of the brakes' deceleration planned for
constexpr float kSlip = 1.2f;        // tyres slip: circles come out this much wider
constexpr float kArrowRate = 5;      // the arrows' pull rises 0 to 1 in a fifth of a second
constexpr float kStraightOn = 2;     // degrees of turn a corner needs no arc for
constexpr float kTurnBack = 170;     // degrees of turn no arc joins: round on the spot

}  // namespace

DrivingStyle StyleFor(const VehicleTuning& t) {
  DrivingStyle s;
  s.decel = std::min(s.decel, kBrakeShare * t.brakeForce / t.mass);
  s.lateralAccel = kGripShare * kGravity * t.frictionSlip;
  s.wheelbase = t.wheelbase;
  s.maxSteerAngle = t.maxSteerAngle;
  s.highSpeedSteerFactor = t.highSpeedSteerFactor;
  s.topSpeed = t.topSpeed / 3.6f;
  // The wheels follow the arrows' pull at their own swing rate.
  s.steerLag = 1 / std::min(kArrowRate, std::max(t.steerSpeed, 0.5f));
  return s;
}

float TurnRadius(const DrivingStyle& s, float speed) {
  float share = s.topSpeed > 0 ? Clamp01(std::abs(speed) / s.topSpeed) : 0;
  float lock = s.maxSteerAngle * Lerp(1.0f, s.highSpeedSteerFactor, share) * kDeg2Rad;
  return kSlip * s.wheelbase / std::tan(std::max(lock, 1 * kDeg2Rad));
}

CornerArc ArcFor(const DrivingStyle& s, float degrees, float maxTangent) {
  float turn = std::abs(degrees);
  if (turn < kStraightOn) return {0, s.cruise};
  if (turn > kTurnBack) return {0, s.cornerSpeed};
  float half = turn * 0.5f * kDeg2Rad;
  float byLegs = maxTangent / std::tan(half);
  // Near the line: no more than cornerCut inside the point, unless the vehicle
  // cannot turn that tight at the speed the arc allows.
  float radius = std::min(byLegs, s.cornerCut / (1 / std::cos(half) - 1));
  float speed = s.cornerSpeed;
  for (int i = 0; i < 3; ++i) {
    radius = std::min(byLegs, std::max(radius, TurnRadius(s, speed)));
    speed = std::clamp(std::sqrt(s.lateralAccel * radius), s.cornerSpeed, s.cruise);
  }
  return {radius, speed};
}

float Lookahead(const DrivingStyle& s, float speed) {
  return 2 + std::abs(speed) * (0.2f + 0.5f * s.steerLag);
}

}  // namespace ps::autopilot
