// What "Index" means on a pad: 1 sinks the pad into the floor, 0 lifts it
// back, at a steady speed while the animator is on.
#pragma once

#include "core/animator.h"
#include "core/component.h"
#include "core/math.h"
#include "core/sibling_cache.h"

namespace ps {

class PadAnimation : public Component {
 public:
  float depth = 0.08f;  // how far the pad sinks
  float speed = 0.5f;   // units per second

  void Start() override;
  void Update() override;

 private:
  SiblingCache<Animator> animator_;
  float restY_ = 0;
};

}  // namespace ps
