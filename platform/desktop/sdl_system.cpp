/*
 * Hands an address or a text to SDL and turns its zero-for-success result into true; on failure it
 * logs SDL's own error text and returns false.
 */
#include "platform/desktop/sdl_system.h"

#include <SDL.h>

#include "core/log.h"

namespace ps {

bool SdlUrlOpener::Open(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  log::ErrorOnce("sdl.openurl", std::string("the browser could not be started: ") + SDL_GetError());
  return false;
}

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  log::ErrorOnce("sdl.clipboard", std::string("the clipboard took nothing: ") + SDL_GetError());
  return false;
}

}  // namespace ps
