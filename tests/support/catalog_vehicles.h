// Every vehicle of a catalog with its family (1 rally, 2 retro), for tests
// that go through them all.
#pragma once

#include <utility>
#include <vector>

#include "scenes/vehicle_catalog.h"

namespace ps {

inline std::vector<std::pair<int, const CatalogVehicle*>> EveryVehicle(const VehicleCatalog& c) {
  std::vector<std::pair<int, const CatalogVehicle*>> out;
  for (int family : {1, 2}) {
    const int count = static_cast<int>((family == 1 ? c.rally : c.retro).size());
    for (int n = 1; n < count; ++n) out.push_back({family, &c.Get(family, n)});
  }
  return out;
}

}  // namespace ps
