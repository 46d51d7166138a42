// A prop's idle animation: bobs up and down while its animator is on.
#pragma once

#include "core/animator.h"
#include "core/component.h"
#include "core/sibling_cache.h"

namespace ps {

class PropBob : public Component {
 public:
  float amplitude = 0.1f;
  float period = 2;  // seconds

  void Start() override;
  void Update() override;

 private:
  SiblingCache<Animator> animator_;
  float restY_ = 0;
  float phase_ = 0;  // seconds animated so far
};

}  // namespace ps
