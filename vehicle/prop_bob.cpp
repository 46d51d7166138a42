/*
 * Time adds up only while the animator is on, so a paused bob resumes where it stopped. With a
 * period of 2, the top comes at 0.5 seconds.
 */
#include "vehicle/prop_bob.h"

#include <cmath>

#include "core/animator.h"
#include "core/math.h"
#include "core/runtime.h"

namespace ps {

void PropBob::Start() { restY_ = transform().localPosition().y; }

void PropBob::Update() {
  Animator* anim = animator_.Get(*this);
  if (!anim || !anim->isActiveAndEnabled()) return;
  phase_ += runtime().clock().deltaTime;
  Vec3 p = transform().localPosition();
  p.y = restY_ + amplitude * std::sin(2 * kPi * phase_ / period);
  transform().SetLocalPosition(p);
}

}  // namespace ps
