// The lamps at a vehicle's back: the brake lights glow while its brakes
// are asked for, the reversing lights while it is in reverse. Sits on the
// vehicle with its VehicleController; a model without one stays unlit.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/sibling_cache.h"

namespace ps {

class MeshRenderer;
class VehicleController;

class VehicleLights : public Component {
 public:
  struct Lamp {
    MeshRenderer* mesh = nullptr;
    Color off, on;
  };
  std::vector<Lamp> brake, reverse;

  void Update() override;

 private:
  SiblingCache<VehicleController> car_;  // asked each frame
};

}  // namespace ps
