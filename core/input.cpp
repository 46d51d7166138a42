#include "core/input.h"

#include <array>

namespace ps {
namespace {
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

bool IsKeyboardKeyName(std::string_view name) {
  if (KeyFromName(name) != Key::kCount) return true;
  auto oneOf = [](char c, std::string_view set) { return set.find(c) != std::string_view::npos; };
  constexpr std::string_view kDigits = "0123456789";
  // Letters and digits: one character, as the desktop names them.
  if (name.size() == 1)
    return oneOf(name[0], "ABCDEFGHIJKLMNOPQRSTUVWXYZ") || oneOf(name[0], kDigits);
  auto numbered = [&](std::string_view prefix, int lowest, int highest) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return false;
    int n = 0;
    for (char c : digits) {
      if (!oneOf(c, kDigits)) return false;
      n = n * 10 + (c - '0');
    }
    return n >= lowest && n <= highest;
  };
  if (numbered("F", 1, 12) || numbered("Keypad", 0, 9)) return true;
  static constexpr std::string_view kOthers[] = {
      "Tab",       "Backspace", "Delete",   "Insert",      "Home",
      "End",       "PageUp",    "PageDown", "RightShift",  "LeftCtrl",
      "RightCtrl", "LeftAlt",   "RightAlt", "KeypadEnter", "ACBack"};
  for (std::string_view other : kOthers)
    if (other == name) return true;
  return false;
}

void Input::SetKey(Key k, bool pressed) {
  if (k == Key::kCount) return;
  auto i = Index(k);
  if (pressed && !held_[i]) down_[i] = true;
  if (!pressed && held_[i]) up_[i] = true;
  held_[i] = pressed;
}

void Input::SetPointer(Vec2 position, bool held) {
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
