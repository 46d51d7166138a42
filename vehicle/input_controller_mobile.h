// Feeds the touch drag to the look rig on the same object.
#pragma once

#include "core/component.h"
#include "vehicle/touch_zone.h"

namespace ps {

class RotationController;

class InputControllerMobile : public Component {
 public:
  RotationController* RController = nullptr;
  TouchZone touchAim;
  float TouchSensMult = 0.05f;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace ps
