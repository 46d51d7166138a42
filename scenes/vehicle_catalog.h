// The vehicles of both families as content/vehicles.json describes them:
// tuning, looks and name per family and number. A damaged file never stops
// the game: what cannot be read, or a number out of its range, is logged
// once ("file: field: reason") and that vehicle keeps the default tuning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/vehicle.h"
#include "levelfile/content.h"
#include "scenes/vehicle_builder.h"

namespace ps {

struct CatalogVehicle {
  std::string name;
  VehicleTuning tuning;
  VehicleLook look;
};

struct VehicleCatalog {
  std::vector<CatalogVehicle> rally, retro;  // index = vehicle number; 0 unused
  // Family 1 is rally, 2 retro; out-of-range numbers get the family's first.
  const CatalogVehicle& Get(int family, int number) const;
};

// Every vehicle on default tuning, each in its own colour.
VehicleCatalog DefaultVehicleCatalog();
// `source` names the text in log lines.
VehicleCatalog ParseVehicleCatalog(std::string_view text, std::string_view source);
VehicleCatalog LoadVehicleCatalog(const std::string& path);

// Loaded from ContentDir() on first use, then kept for the process.
const VehicleCatalog& SharedVehicleCatalog();

}  // namespace ps
