// How a player drives one vehicle, worked out from its tuning: how fast
// on straights and through turns, how soon to brake, how far ahead to look,
// and how wide an arc it needs through a corner (its wheelbase and steering
// lock, the grip of its tyres, how quickly its wheels swing).
#pragma once

#include "core/vehicle.h"

namespace ps::autopilot {

struct DrivingStyle {
  float cruise = 9;           // m/s on straights
  float reverseCruise = 3;    // m/s backwards
  float cornerSpeed = 3.5f;   // m/s, the least a turn is taken at; also while far off the line
  float decel = 2.2f;         // m/s² planned when slowing
  float lateralAccel = 3.4f;  // m/s² held through a turn
  float wheelbase = 2.6f;     // m
  float maxSteerAngle = 35;   // degrees at full arrow, standing
  float highSpeedSteerFactor = 0.35f;  // share of the lock left at top speed
  float topSpeed = 33;                 // m/s
  float steerLag = 0.25f;              // s from pressing an arrow to the wheels at full lock
  // m inside a corner's point an arc passes, if the vehicle turns that tight:
  // levels are checked clear for a 2.0 m wide sweep along the legs, the widest
  // vehicles are 1.9 m.
  float cornerCut = 0.1f;
};

DrivingStyle StyleFor(const VehicleTuning& tuning);

// The tightest circle (radius in m) the vehicle drives at `speed`, tyre slip included.
float TurnRadius(const DrivingStyle& style, float speed);

// The arc through a corner of the route: its radius and the speed it is driven at.
struct CornerArc {
  float radius = 0;  // m; 0 when there is none: straight on, or turning back on the spot
  float speed = 0;   // m/s
};
// A turn of `degrees` between two legs, the arc touching each at most `maxTangent` m from
// the corner's point.
CornerArc ArcFor(const DrivingStyle& style, float degrees, float maxTangent);

// Metres ahead along the line to steer for at `speed`: further when the wheels are slow to swing.
float Lookahead(const DrivingStyle& style, float speed);

}  // namespace ps::autopilot
