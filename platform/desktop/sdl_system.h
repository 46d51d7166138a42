// The desktop's browser and clipboard through SDL. SDL_OpenURL starts the
// desktop's opener (xdg-open) with the address as its one argument, never
// through a shell; the address has already passed ResolveOpenAddress. Both
// need SDL's video, so only the window installs them.
#pragma once

#include "core/clipboard.h"
#include "core/url_opener.h"

namespace ps {

class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& address) override;
};

class SdlClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
};

}  // namespace ps
