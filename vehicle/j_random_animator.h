// Switches its object's animator on with a coin toss when the object is
// made, so about half of the props animate.
#pragma once

#include "core/component.h"

namespace ps {

class JRandomAnimator : public Component {
 public:
  void Awake() override;
};

}  // namespace ps
