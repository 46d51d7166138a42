/*
 * Every lamp with a mesh is recoloured each frame, so no earlier state is kept; without a
 * controller both sets get their off colour.
 */
#include "vehicle/vehicle_lights.h"

#include "core/mesh_renderer.h"
#include "core/vehicle.h"

namespace ps {
namespace {

void Light(std::vector<VehicleLights::Lamp>& lamps, bool lit) {
  for (VehicleLights::Lamp& l : lamps)
    if (l.mesh) l.mesh->color = lit ? l.on : l.off;
}

}  // namespace

void VehicleLights::Update() {
  const auto* car = car_.Get(*this);
  Light(brake, car && car->braking());
  Light(reverse, car && car->reversing());
}

}  // namespace ps
