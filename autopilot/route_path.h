// The line the autopilot steers the rear axle along: the route split where the
// gear changes, each stretch's legs joined through every corner by an arc the
// vehicle can drive, sampled every half metre with the speed each sample may
// be passed at (braking for the arcs ahead in time).
#pragma once

#include <cstddef>
#include <vector>

#include "autopilot/driving_style.h"
#include "autopilot/route.h"

namespace ps::autopilot {

struct PathSample {
  Vec2 at;
  Vec2 dir{0, 1};       // unit, the way the vehicle travels
  float s = 0;          // m from the stretch's start
  float speed = 0;      // m/s at most
  std::size_t leg = 0;  // the route point being driven to
};

// Driven in one gear from a standstill (or the start) to a standstill on its last point.
struct PathRun {
  bool reverse = false;
  std::vector<PathSample> samples;  // at least one
  float length() const { return samples.back().s; }
};

std::vector<PathRun> BuildPath(const Route& route, Vec2 start, const DrivingStyle& style);

}  // namespace ps::autopilot
