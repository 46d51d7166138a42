/*
 * Turns key and pointer updates into held states plus press and release edges, which EndFrame
 * clears while the held states carry over.
 */
#include "core/input.h"

#include <array>

namespace ps {
namespace {
// The order must match the Key enum, since both lookups use a name's position as the key's value.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::kCount)> kNames = {
    "Escape", "Up",    "Down",      "Left", "Right", "W", "A",      "S",
    "D",      "Space", "LeftShift", "P",    "R",     "C", "Return", "F11"};
}

Key KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::kCount;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : "";
}

void Input::SetKey(Key k, bool pressed) {
  if (k == Key::kCount) return;
  auto i = Index(k);
  // Comparing with the held state keeps a repeated press from counting as a new one.
  if (pressed && !held_[i]) down_[i] = true;
  if (!pressed && held_[i]) up_[i] = true;
  held_[i] = pressed;
}

void Input::SetPointer(Vec2 position, bool held) {
  // Deltas add up over several updates in a frame: moves from 10 to 13 to 18 give 8.
  pointerDelta_ = pointerDelta_ + (position - pointer_);
  pointer_ = position;
  if (held && !pointerHeld_) pointerDown_ = true;
  if (!held && pointerHeld_) pointerUp_ = true;
  pointerHeld_ = held;
}

void Input::EndFrame() {
  down_.reset();
  up_.reset();
  pointerDown_ = pointerUp_ = false;
  pointerDelta_ = {};
  scroll_ = 0;
}

}  // namespace ps
