/*
 * Makes vehicle templates rather than vehicles: each Prefab wraps a closure that runs the matching
 * builder when it is instantiated. The menu can take the templates alone, while
 * BuildPlaceholderWorld joins drivable ones with the loaded levels and spawns.
 */
#include "scenes/placeholder_world.h"

#include <string>
#include <utility>

#include "core/runtime.h"
#include "data/game_data.h"
#include "scenes/level_loader.h"
#include "scenes/vehicle_builder.h"
#include "scenes/vehicle_catalog.h"

namespace ps {
namespace {

Prefab Vehicle(const std::string& family, int n, const CatalogVehicle& vehicle, bool drivable) {
  std::string name = family + std::to_string(n);
  // Everything is captured by copy, so a template needs neither the catalogue entry nor the local
  // name once this function returns.
  return Prefab(name, [name, vehicle, drivable](Runtime& rt) -> GameObject& {
    return drivable ? BuildDrivableVehicle(rt, name, vehicle.tuning, vehicle.look)
                    : BuildVehicleModel(rt, name, vehicle.tuning, vehicle.look);
  });
}

}  // namespace

PlaceholderWorld BuildPlaceholderWorld(Runtime& rt) {
  PlaceholderWorld w;
  // The level number is read at this moment, so it must be set before the world is built.
  LoadedLevels loaded = LoadPlayedLevel(rt, ContentDir(), kLevelCount, GameData::GetLevel());
  w.levels = std::move(loaded.levels);
  w.spawns = std::move(loaded.spawns);
  PlaceholderVehicles v = BuildPlaceholderVehicles(true);
  w.rally = std::move(v.rally);
  w.retro = std::move(v.retro);
  return w;
}

PlaceholderVehicles BuildPlaceholderVehicles(bool drivable) {
  PlaceholderVehicles w;
  // An empty template fills slot 0 so that vehicle n sits at index n; rally ends up with 8 entries
  // for 7 vehicles.
  w.rally.emplace_back();
  w.retro.emplace_back();
  const VehicleCatalog& catalog = SharedVehicleCatalog();
  for (int n = 1; n <= kRallyCount; ++n)
    w.rally.push_back(Vehicle("rally", n, catalog.Get(1, n), drivable));
  for (int n = 1; n <= kRetroCount; ++n)
    w.retro.push_back(Vehicle("retro", n, catalog.Get(2, n), drivable));
  return w;
}

}  // namespace ps
