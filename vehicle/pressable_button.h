// An on-screen pedal or button that reports how hard it is held: the value
// rises toward 1 while the pointer holds it and falls back to 0 once let go,
// each over a fifth of a second, as a phone's pedals ease in and out. Held by
// OnPointerDown/OnPointerUp, which the touch, the mouse, the desktop keys
// and the script's press and release all send. Its image darkens as it is
// held, so the press shows.
#pragma once

#include <functional>
#include <vector>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class Image;

class PressableButton : public Component {
 public:
  using Listener = std::function<void()>;
  float sensitivity = 5;       // per second while held: 0 to 1 in 0.2 s
  float gravity = 5;           // per second once let go: 1 to 0 in 0.2 s
  float pressedShade = 0.65f;  // the image's brightness when fully held

  float input() const { return input_; }
  bool pressing() const { return pressing_; }
  void OnPress(Listener fn) { onPress_.push_back(std::move(fn)); }
  void OnRelease(Listener fn) { onRelease_.push_back(std::move(fn)); }

  void Awake() override;
  void Update() override;
  void OnDisable() override;  // a hidden pedal is let go at once
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  void Shade();
  std::vector<Listener> onPress_, onRelease_;
  Image* image_ = nullptr;
  Color releasedColor_ = Color::White();
  float input_ = 0;
  bool pressing_ = false;
};

}  // namespace ps
