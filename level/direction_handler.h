// A direction sign: the vehicle's body passing it changes the HUD's arrow.
#pragma once

#include "core/component.h"

namespace ps {

class DirectionHandler : public Component {
 public:
  int directionNo = 0;  // which arrow picture to show

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
