// The back key (Escape on the desktop) goes to the page in front: each
// overlay that closes on it carries a BackHandler, and only the one on the
// highest canvas that is active hears the key, which it then takes for the
// rest of the frame. Scene controllers leave the key alone while any
// handler is up, so a page over the menu closes without the menu's exit
// page opening under it, whichever updates first.
#pragma once

#include <functional>

#include "core/component.h"

namespace ps {

class Runtime;

class BackHandler : public Component {
 public:
  std::function<void()> onBack;

  void Update() override;

  // The active handler in front (the highest canvas; the later made on
  // the same one), or null.
  static BackHandler* Front(const Runtime& rt);
  static bool AnyUp(const Runtime& rt) { return Front(rt) != nullptr; }
};

}  // namespace ps
