// The driver's decisions, frame by frame: which of the on-screen controls to
// hold so the vehicle follows the route. Pure: the vehicle's state in, the
// pedals and arrows out, so each decision can be checked on its own.
#pragma once

#include <cstddef>

#include "autopilot/route.h"

namespace ps::autopilot {

// What a player sees of the vehicle.
struct CarState {
  Vec2 position;       // world x, z
  Vec2 forward{0, 1};  // unit, world x, z
  float speed = 0;     // m/s along forward; negative rolling backwards
  float steer = 0;     // the arrows' current pull, -1 (left) .. 1 (right)
};

struct Pedals {
  bool gas = false, brake = false, left = false, right = false, handbrake = false;
  bool operator==(const Pedals&) const = default;
};

struct DrivingStyle {
  float cruise = 9;          // m/s on straights
  float reverseCruise = 3;   // m/s backwards
  float cornerSpeed = 3.5f;  // m/s through a sharp turn or while pointing off the line
  float decel = 2.2f;        // m/s² planned when slowing for a point
  float lookahead = 5;       // m along the line to aim at
  float wheelbase = 2.6f;    // m, for the turn the aim needs
  float maxSteerAngle = 35;  // degrees at full arrow
};

// One stretch of the route: from the last point to the next, at `exitSpeed`
// (m/s) when it is reached.
struct Leg {
  Vec2 from, to;
  bool reverse = false;
  float exitSpeed = 0;
};

// The controls for one frame on `leg`.
Pedals DecideLeg(const CarState& car, const Leg& leg, const DrivingStyle& style);

// Walks the route leg by leg and stops on its last point with the handbrake.
class RouteFollower {
 public:
  RouteFollower(Route route, Vec2 start, DrivingStyle style = {});

  Pedals Decide(const CarState& car);
  // At rest on the last point.
  bool finished() const { return finished_; }
  bool reverse() const;  // the stretch being driven
  std::size_t leg() const { return leg_; }
  const Route& route() const { return route_; }
  // Straight-line metres from the vehicle to the last point, for progress checks.
  float RemainingTo(Vec2 position) const;

 private:
  Leg CurrentLeg() const;
  bool Last() const { return leg_ + 1 >= route_.points.size(); }

  Route route_;
  Vec2 start_;
  DrivingStyle style_;
  std::size_t leg_ = 0;
  bool stopping_ = false;
  bool finished_ = false;
};

}  // namespace ps::autopilot
