#include "vehicle/pressable_button.h"

#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

void PressableButton::Awake() {
  image_ = GetComponent<Image>();
  if (image_) releasedColor_ = image_->color;
}

void PressableButton::Update() {
  float dt = runtime().clock().deltaTime;
  input_ = pressing_ ? Clamp01(input_ + sensitivity * dt) : Clamp01(input_ - gravity * dt);
  Shade();
}

void PressableButton::OnDisable() {
  input_ = 0;
  Shade();
  // Hidden with the HUD it is let go; going with its scene it tells no one,
  // as whoever listens is going too.
  if (destroyed())
    pressing_ = false;
  else
    OnPointerUp();
}

void PressableButton::OnPointerDown() {
  if (pressing_) return;
  pressing_ = true;
  auto listeners = onPress_;  // a listener may add another
  for (auto& fn : listeners) fn();
}

void PressableButton::OnPointerUp() {
  if (!pressing_) return;
  pressing_ = false;
  auto listeners = onRelease_;
  for (auto& fn : listeners) fn();
}

void PressableButton::Shade() {
  if (!image_) return;
  float k = Lerp(1.0f, pressedShade, input_);
  image_->color = {releasedColor_.r * k, releasedColor_.g * k, releasedColor_.b * k,
                   releasedColor_.a};
}

}  // namespace ps
