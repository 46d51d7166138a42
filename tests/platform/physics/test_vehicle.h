// A vehicle built the way the levels build theirs: the chassis object with
// its Rigidbody and VehicleController, the body collider "colBody", the small
// probes "front", "back" and "middle" the parking bays look for, a probe
// tagged "Player" for finish lines, and the four wheel visuals.
#pragma once

#include "core/physics.h"
#include "core/runtime.h"
#include "core/vehicle.h"

namespace ps::test {

struct TestVehicle {
  GameObject* root = nullptr;
  VehicleController* controller = nullptr;
  Rigidbody* body = nullptr;
};

// `position` is the chassis origin: the height of the wheel mounts.
TestVehicle BuildVehicle(Runtime& rt, Vec3 position, float yawDegrees = 0,
                         const VehicleTuning& tuning = {}, const char* name = "vehicle");

}  // namespace ps::test
