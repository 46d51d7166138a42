/*
 * The height moves toward its target by at most one step a frame and stops exactly on it. The
 * resting height is read once at the start, so repeated presses do not drift.
 */
#include "vehicle/pad_animation.h"

#include <algorithm>

#include "core/animator.h"
#include "core/runtime.h"

namespace ps {

void PadAnimation::Start() { restY_ = transform().localPosition().y; }

void PadAnimation::Update() {
  Animator* anim = animator_.Get(*this);
  if (!anim || !anim->isActiveAndEnabled()) return;
  float target = anim->GetInteger("Index") == 1 ? restY_ - depth : restY_;
  Vec3 p = transform().localPosition();
  float step = speed * runtime().clock().deltaTime;
  p.y = p.y < target ? std::min(target, p.y + step) : std::max(target, p.y - step);
  transform().SetLocalPosition(p);
}

}  // namespace ps
