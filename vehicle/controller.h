// The receiver of a pad's messages: sets the animator's "Index".
#pragma once

#include "core/component.h"

namespace ps {

class Animator;

class Controller : public Component {
 public:
  Animator* anim = nullptr;  // fetched when it starts

  void Start() override;
  void AnimateIn();
  void AnimateOut();
  const MethodTable* Methods() const override;

 private:
  void SetIndex(int value);
};

}  // namespace ps
