/*
 * Turns the route's points into sampled stretches, one for each run of points in the same gear.
 * BuildPath walks the legs in order, adding a straight and then the arc into the next leg, and
 * carries each arc's tangent length over to shorten the leg after it. A last pass lowers the
 * speeds ahead of slower samples.
 */
#include "autopilot/route_path.h"

#include <algorithm>
#include <cmath>

namespace ps::autopilot {
namespace {

constexpr float kStep = 0.5f;  // m between samples

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vec2 a) { return std::sqrt(Dot(a, a)); }
Vec2 Right(Vec2 v) { return {v.y, -v.x}; }  // x right of +z, seen from above

void Add(PathRun& run, Vec2 at, Vec2 dir, float speed, std::size_t leg) {
  float s = run.samples.empty() ? 0 : run.samples.back().s + Len(at - run.samples.back().at);
  run.samples.push_back({at, dir, s, speed, leg});
}

void Straight(PathRun& run, Vec2 a, Vec2 b, Vec2 dir, float speed, std::size_t leg) {
  float len = Len(b - a);
  // Two arcs that each take half of a leg leave no straight between them.
  if (len < 1e-3f) return;
  // The start point is left out, as the run already ends there; 1.2 m gives three samples 0.4 m
  // apart.
  int n = std::max(1, static_cast<int>(std::ceil(len / kStep)));
  for (int i = 1; i <= n; ++i) Add(run, a + (b - a) * (static_cast<float>(i) / n), dir, speed, leg);
}

// The arc from leg `in` (driving to `corner`) onto the next, tangent to both.
void Arc(PathRun& run, Vec2 corner, Vec2 u1, Vec2 u2, CornerArc arc, std::size_t in) {
  float turn = std::acos(std::clamp(Dot(u1, u2), -1.0f, 1.0f));
  float side = Dot(u2, Right(u1)) > 0 ? 1.0f : -1.0f;
  // A 90 degree right turn of radius 4 starts 4 m before the corner, with its centre 4 m to the
  // right of that start.
  Vec2 start = corner - u1 * (arc.radius * std::tan(turn / 2));
  Vec2 centre = start + Right(u1) * (side * arc.radius);
  int n = std::max(2, static_cast<int>(std::ceil(arc.radius * turn / kStep)));
  for (int i = 1; i <= n; ++i) {
    float a = turn * static_cast<float>(i) / n;
    Vec2 d = u1 * std::cos(a) + Right(u1) * (side * std::sin(a));
    Add(run, centre - Right(d) * (side * arc.radius), d, arc.speed, a < turn / 2 ? in : in + 1);
  }
}

Vec2 Unit(Vec2 v, Vec2 otherwise) {
  // Points that coincide give no direction, so the caller's fallback is used.
  float l = Len(v);
  return l > 1e-3f ? v * (1 / l) : otherwise;
}

}  // namespace

std::vector<PathRun> BuildPath(const Route& route, Vec2 start, const DrivingStyle& style) {
  std::vector<PathRun> runs;
  const auto& pts = route.points;
  Vec2 from = start, dir{0, 1};
  float tangentIn = 0;  // of the arc that began the leg
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const bool reverse = pts[i].reverse;
    const float cruise = reverse ? style.reverseCruise : style.cruise;
    dir = Unit(pts[i].to - from, dir);
    if (i == 0 || pts[i - 1].reverse != reverse) {
      runs.push_back({reverse, {}});
      // Gives every run a sample, which the samples.back() calls and the size() - 1 below rely on.
      Add(runs.back(), from, dir, cruise, i);
      tangentIn = 0;
    }
    PathRun& run = runs.back();
    const float len = Len(pts[i].to - from);
    CornerArc arc;
    Vec2 next = dir;
    float tangentOut = 0;
    if (i + 1 < pts.size() && pts[i + 1].reverse == reverse) {
      next = Unit(pts[i + 1].to - pts[i].to, dir);
      float turn = std::acos(std::clamp(Dot(dir, next), -1.0f, 1.0f)) * kRad2Deg;
      // Each arc keeps to its half of the legs, so neighbouring arcs never overlap.
      float room = 0.5f * std::min(len, Len(pts[i + 1].to - pts[i].to));
      arc = ArcFor(style, turn, room);
      arc.speed = std::min(arc.speed, cruise);
      if (arc.radius > 0) tangentOut = arc.radius * std::tan(turn * 0.5f * kDeg2Rad);
    }
    Straight(run, from + dir * tangentIn, pts[i].to - dir * tangentOut, dir, cruise, i);
    // On the last leg of a stretch the arc keeps radius 0 and speed 0, so neither branch runs.
    if (arc.radius > 0)
      Arc(run, pts[i].to, dir, next, arc, i);
    else if (arc.speed > 0)  // a corner taken on the spot
      run.samples.back().speed = std::min(run.samples.back().speed, arc.speed);
    tangentIn = tangentOut;
    from = pts[i].to;
  }
  // Slow in time for every arc ahead.
  for (PathRun& run : runs)
    for (std::size_t k = run.samples.size() - 1; k-- > 0;) {
      // Walked from the end, so each limit builds on the already lowered one after it. At 2.2 m/s²
      // a limit of 3.5 m/s allows sqrt(12.25 + 2.2) = 3.8 m/s half a metre earlier.
      PathSample &a = run.samples[k], &b = run.samples[k + 1];
      a.speed = std::min(a.speed, std::sqrt(b.speed * b.speed + 2 * style.decel * (b.s - a.s)));
    }
  return runs;
}

}  // namespace ps::autopilot
