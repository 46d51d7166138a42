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
constexpr float kGearChange = 1.0f;   // m short of a gear change where the next stretch begins
constexpr float kAtRest = 0.08f;      // m/s
constexpr float kReaction = 0.2f;     // s the pedals take to bite: speeds are read that far ahead

}  // namespace

Pedals DecidePedals(const CarState& car, Vec2 aim, float targetSpeed, bool reverse,
                    const DrivingStyle& s) {
  const float dir = reverse ? -1.0f : 1.0f;
  const Vec2 heading = car.forward * dir;  // the way the vehicle travels
  // The rear axle goes where the steering sends it, in D and in R alike.
  Vec2 rel = aim - (car.position - car.forward * (0.5f * s.wheelbase));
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

  float offLine = std::atan2(std::abs(side), std::max(ahead, 0.0f)) * kRad2Deg;
  if (offLine > 30) targetSpeed = std::min(targetSpeed, s.cornerSpeed);

  // D: gas goes, brake slows. R: brake goes (reversing through a standstill), gas slows.
  float travel = car.speed * dir;
  bool go = travel < targetSpeed - 0.3f;
  bool slow = travel > targetSpeed + 0.6f;
  p.gas = reverse ? slow : go;
  p.brake = reverse ? go : slow;
  return p;
}

RouteFollower::RouteFollower(Route route, Vec2 start, DrivingStyle style)
    : route_(std::move(route)), style_(style), runs_(BuildPath(route_, start, style_)) {
  finished_ = runs_.empty();
}

bool RouteFollower::reverse() const { return !runs_.empty() && runs_[run_].reverse; }

float RouteFollower::RemainingTo(Vec2 position) const {
  return route_.points.empty() ? 0 : Len(route_.points.back().to - position);
}

float RouteFollower::Follow(const PathRun& run, Vec2 position) {
  const auto& v = run.samples;
  // A sample is reached once the vehicle is past the line square to the path through it.
  while (at_ + 1 < v.size() && Dot(position - v[at_ + 1].at, v[at_ + 1].dir) >= 0) ++at_;
  leg_ = v[at_].leg;
  return v[at_].s + Dot(position - v[at_].at, v[at_].dir);
}

Vec2 RouteFollower::PointAt(const PathRun& run, float s) const {
  const auto& v = run.samples;
  std::size_t k = at_;
  while (k + 1 < v.size() && v[k + 1].s < s) ++k;
  if (k + 1 == v.size()) return v[k].at + v[k].dir * (s - v[k].s);  // on past the end, straight
  float t = std::clamp((s - v[k].s) / std::max(v[k + 1].s - v[k].s, 1e-4f), 0.0f, 1.0f);
  return v[k].at + (v[k + 1].at - v[k].at) * t;
}

float RouteFollower::SpeedAt(const PathRun& run, float s) const {
  const auto& v = run.samples;
  std::size_t k = at_;
  while (k + 1 < v.size() && v[k + 1].s <= s) ++k;
  return v[k].speed;
}

Pedals RouteFollower::Decide(const CarState& car) {
  Pedals hold;
  hold.handbrake = true;
  if (finished_) return hold;
  for (;;) {
    const PathRun& run = runs_[run_];
    // The path is the rear axle's; the stop is for the vehicle's centre.
    const Vec2 axle = car.position - car.forward * (0.5f * style_.wheelbase);
    float s = Follow(run, axle);
    float remaining = run.length() - s - (run.reverse ? -0.5f : 0.5f) * style_.wheelbase;
    if (run_ + 1 == runs_.size()) {
      if (stopping_ || remaining < kStopRadius) {
        stopping_ = true;
        if (std::abs(car.speed) < kAtRest) finished_ = true;
        return hold;
      }
    } else if (remaining < kGearChange) {
      // A gear change is passed only once nearly on its point.
      ++run_;
      at_ = 0;
      continue;
    }
    float travel = std::abs(car.speed);
    float target = std::min(SpeedAt(run, s + travel * kReaction),
                            std::sqrt(2 * style_.decel * std::max(0.0f, remaining - kStopRadius)));
    return DecidePedals(car, PointAt(run, s + Lookahead(style_, travel)), target, run.reverse,
                        style_);
  }
}

}  // namespace ps::autopilot
