// The level's start trigger: starts the countdown once, then removes itself.
#pragma once

#include "core/component.h"

namespace ps {

class PathCamera : public Component {
 public:
  void Start() override;
};

}  // namespace ps
