// Removes its object 2 s after it is made, whatever it is doing.
#pragma once

#include "core/component.h"

namespace ps {

class DestroyInSec : public Component {
 public:
  void Awake() override;
};

}  // namespace ps
