#include "platform/desktop/input_names.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace ps {
namespace {

// One UTF-8 character that is not a control or a space: a key whose SDL
// name is the character it types, which depends on the keyboard's layout.
bool OneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != s.size()) return false;
  // SDL names a letter key by its capital.
  if (length == 1) return lead > ' ' && lead < 0x7F && !(lead >= 'a' && lead <= 'z');
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

bool KeyName(std::string_view name) {
  if (OneCharacter(name)) return true;
  // The tables need no SDL_Init.
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    std::string key = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    std::erase(key, ' ');
    if (!key.empty() && key == name) return true;
  }
  return false;
}

bool PadName(std::string_view name) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* s =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        s && name == s)
      return true;
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    const char* s = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
    if (!s) continue;
    const std::string axis = s;
    if (axis.ends_with("trigger") ? name == axis : name == axis + "-" || name == axis + "+")
      return true;
  }
  return false;
}

}  // namespace

bool KnownInputName(std::string_view name) {
  constexpr std::string_view kPad = "pad:";
  if (name.starts_with(kPad)) return PadName(name.substr(kPad.size()));
  return KeyName(name);
}

bool KnownKeyName(std::string_view name) { return !name.starts_with("pad:") && KeyName(name); }

}  // namespace ps
