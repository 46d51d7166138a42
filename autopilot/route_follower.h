// The driver's decisions, frame by frame: which of the on-screen controls to
// hold so the vehicle follows the route. Pure: the vehicle's state in, the
// pedals and arrows out, so each decision can be checked on its own.
#pragma once

#include <cstddef>
#include <vector>

#include "autopilot/driving_style.h"
#include "autopilot/route.h"
#include "autopilot/route_path.h"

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

// The controls for one frame: steer the rear axle's path through `aim`, hold
// `targetSpeed` (m/s the way of travel), in R when `reverse`.
Pedals DecidePedals(const CarState& car, Vec2 aim, float targetSpeed, bool reverse,
                    const DrivingStyle& style);

// Drives the route's path stretch by stretch and stops on its last point with the handbrake.
class RouteFollower {
 public:
  RouteFollower(Route route, Vec2 start, DrivingStyle style = {});

  Pedals Decide(const CarState& car);
  // At rest on the last point.
  bool finished() const { return finished_; }
  bool reverse() const;                     // the stretch being driven
  std::size_t leg() const { return leg_; }  // the route point being driven to
  const Route& route() const { return route_; }
  // Straight-line metres from the vehicle to the last point, for progress checks.
  float RemainingTo(Vec2 position) const;

 private:
  // Past the samples the vehicle has reached on the stretch; its distance along it.
  float Follow(const PathRun& run, Vec2 position);
  Vec2 PointAt(const PathRun& run, float s) const;
  float SpeedAt(const PathRun& run, float s) const;

  Route route_;
  DrivingStyle style_;
  std::vector<PathRun> runs_;
  std::size_t run_ = 0, at_ = 0, leg_ = 0;
  bool stopping_ = false;
  bool finished_ = false;
};

}  // namespace ps::autopilot
