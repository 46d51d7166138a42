// Turns its object about its own up axis at a steady rate: pickups that
// catch the eye. Only the looks turn; triggers stay as they are.
#pragma once

#include "core/component.h"

namespace ps {

class Spin : public Component {
 public:
  float degreesPerSecond = 120;

  void Update() override;
};

}  // namespace ps
