// Input as the game sees it: keys held and pressed this frame, the pointer,
// and the device's acceleration. The platform layer fills it before each
// frame; "went down this frame" is cleared after the frame.
#pragma once

#include <bitset>
#include <string_view>

#include "core/math.h"

namespace ps {

enum class Key {
  kEscape,
  kUp,
  kDown,
  kLeft,
  kRight,
  kW,
  kA,
  kS,
  kD,
  kSpace,
  kLeftShift,
  kP,
  kR,
  kC,
  kReturn,
  kF11,
  kCount
};

// "Escape", "Up", "W", ... as written in scripts; kCount when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
 public:
  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  // This frame's press of `k`, taken: later readers this frame see none.
  bool TakeKeyDown(Key k) {
    const bool down = down_[Index(k)];
    down_[Index(k)] = false;
    return down;
  }
  void SetKey(Key k, bool pressed);

  Vec3 acceleration() const { return acceleration_; }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }

  // Pointer in reference-canvas units (1280x720, origin bottom-left).
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  void SetPointer(Vec2 position, bool held);
  // Mouse-wheel notches this frame; positive turns the view towards its start.
  float scrollDelta() const { return scroll_; }
  void AddScroll(float notches) { scroll_ += notches; }

  void EndFrame();

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  std::bitset<static_cast<std::size_t>(Key::kCount)> held_, down_, up_;
  Vec3 acceleration_{};
  Vec2 pointer_{}, pointerDelta_{};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  float scroll_ = 0;
};

}  // namespace ps
