// The showroom's bars for one vehicle: speed (top speed), acceleration
// (engine force per kilogram) and grip (tyre friction), each a share of
// the best in both families, never below a sliver so every bar shows.
#pragma once

#include "scenes/vehicle_catalog.h"

namespace ps {

struct VehicleStats {
  float speed = 0, acceleration = 0, grip = 0;  // 0.15 .. 1
};

VehicleStats StatsOf(const VehicleCatalog& catalog, int family, int number);

}  // namespace ps
