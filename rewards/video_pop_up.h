// The menu's offer to unlock the vehicle on display by watching videos; the
// menu does the unlocking.
#pragma once

#include <string>

#include "core/component.h"

namespace ps {

class Text;

class VideoPopUp : public Component {
 public:
  std::string upgradeUnlockStr = "Watch XTIME video to unlock this UPGRADETYPE";
  Text* msg = nullptr;

  void ShowPopUp();
  // The template with "XTIME" and "UPGRADETYPE" filled in from the menu;
  // unchanged when no menu is loaded.
  std::string GetExpectedStr(const std::string& text);
  void Close();
  void Ok();
};

}  // namespace ps
