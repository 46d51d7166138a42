#include "autopilot/route_follower.h"

#include <algorithm>
#include <cmath>

namespace ps::autopilot {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vec2 a) { return std::sqrt(Dot(a, a)); }
// > 0 when `v` lies to the right of `forward` (x right of +z, seen from above).
float RightOf(Vec2 v, Vec2 forward) { return v.x * forward.y - v.y * forward.x; }

constexpr float kSteerBand = 0.06f;   // arrows are left alone this close to the wanted pull
constexpr float kStopRadius = 0.35f;  // m short of the last point where the stop begins
constexpr float kAtRest = 0.08f;      // m/s

// The sharper the corner at a point, the slower it is taken.
float CornerExit(Vec2 a, Vec2 b, Vec2 c, const DrivingStyle& s) {
  Vec2 in = b - a, out = c - b;
  float li = Len(in), lo = Len(out);
  if (li < 1e-3f || lo < 1e-3f) return s.cornerSpeed;
  float cosTurn = Dot(in, out) / (li * lo);
  if (cosTurn > 0.95f) return s.cruise;
  if (cosTurn > 0.7f) return (s.cruise + s.cornerSpeed) / 2;
  return s.cornerSpeed;
}

}  // namespace

Pedals DecideLeg(const CarState& car, const Leg& leg, const DrivingStyle& s) {
  const float dir = leg.reverse ? -1.0f : 1.0f;
  const Vec2 heading = car.forward * dir;  // the way the vehicle travels on this leg
  Vec2 line = leg.to - leg.from;
  float lineLen = Len(line);
  Vec2 unit = lineLen > 1e-3f ? line * (1 / lineLen) : heading;

  // Aim a lookahead along the line from the vehicle's foot on it, never past its end.
  float along = std::clamp(Dot(car.position - leg.from, unit), 0.0f, lineLen);
  Vec2 aim = along + s.lookahead >= lineLen ? leg.to : leg.from + unit * (along + s.lookahead);
  Vec2 rel = aim - car.position;
  float ahead = Dot(rel, heading);
  float side = RightOf(rel, car.forward);  // the same arrow steers the tail that way in reverse
  float dist = std::max(Len(rel), 0.5f);

  Pedals p;
  float want;
  if (ahead <= 0.1f) {
    want = side < 0 ? -1.0f : 1.0f;  // the aim is behind: full lock round to it
  } else {
    float curvature = 2 * side / (dist * dist);
    float angle = std::atan(s.wheelbase * curvature) * kRad2Deg;
    want = std::clamp(angle / s.maxSteerAngle, -1.0f, 1.0f);
  }
  p.right = car.steer < want - kSteerBand;
  p.left = car.steer > want + kSteerBand;

  float remaining = std::max(0.0f, Dot(leg.to - car.position, unit));
  float cruise = leg.reverse ? s.reverseCruise : s.cruise;
  float target = std::min(cruise, std::sqrt(leg.exitSpeed * leg.exitSpeed +
                                            2 * s.decel * std::max(0.0f, remaining - kStopRadius)));
  float offLine = std::atan2(std::abs(side), std::max(ahead, 0.0f)) * kRad2Deg;
  if (offLine > 30) target = std::min(target, s.cornerSpeed);

  // D: gas goes, brake slows. R: brake goes (reversing through a standstill), gas slows.
  float travel = car.speed * dir;
  bool go = travel < target - 0.3f;
  bool slow = travel > target + 0.6f;
  p.gas = leg.reverse ? slow : go;
  p.brake = leg.reverse ? go : slow;
  return p;
}

RouteFollower::RouteFollower(Route route, Vec2 start, DrivingStyle style)
    : route_(std::move(route)), start_(start), style_(style) {
  finished_ = route_.points.empty();
}

bool RouteFollower::reverse() const {
  return !route_.points.empty() && route_.points[std::min(leg_, route_.points.size() - 1)].reverse;
}

Leg RouteFollower::CurrentLeg() const {
  Leg l;
  l.from = leg_ == 0 ? start_ : route_.points[leg_ - 1].to;
  l.to = route_.points[leg_].to;
  l.reverse = route_.points[leg_].reverse;
  if (!Last() && route_.points[leg_ + 1].reverse == l.reverse)
    l.exitSpeed = CornerExit(l.from, l.to, route_.points[leg_ + 1].to, style_);
  return l;  // a gear change or the last point: reached at a standstill
}

float RouteFollower::RemainingTo(Vec2 position) const {
  return route_.points.empty() ? 0 : Len(route_.points.back().to - position);
}

Pedals RouteFollower::Decide(const CarState& car) {
  Pedals hold;
  hold.handbrake = true;
  if (finished_) return hold;
  for (;;) {
    Leg l = CurrentLeg();
    Vec2 line = l.to - l.from;
    float len = Len(line);
    Vec2 unit = len > 1e-3f ? line * (1 / len) : car.forward * (l.reverse ? -1.0f : 1.0f);
    float remaining = Dot(l.to - car.position, unit);
    if (Last()) {
      if (stopping_ || remaining < kStopRadius) {
        stopping_ = true;
        if (std::abs(car.speed) < kAtRest) finished_ = true;
        return hold;
      }
      return DecideLeg(car, l, style_);
    }
    // Past a corner once close; a gear change only once nearly stopped on it.
    bool gearChange = route_.points[leg_ + 1].reverse != l.reverse;
    bool reached = gearChange ? remaining < 1.0f : remaining < std::max(1.5f, l.exitSpeed * 0.5f);
    if (!reached) return DecideLeg(car, l, style_);
    ++leg_;
  }
}

}  // namespace ps::autopilot
