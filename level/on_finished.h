// A finish line: the vehicle's collider tagged "Player" crossing it ends the
// level as a win.
#pragma once

#include "core/component.h"

namespace ps {

class OnFinished : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
