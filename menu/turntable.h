// Turns a showroom model slowly about its up axis while it is on display.
#pragma once

#include "core/component.h"

namespace ps {

class Turntable : public Component {
 public:
  float degreesPerSecond = 20;
  void Update() override;
};

}  // namespace ps
