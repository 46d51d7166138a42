// The scene's one message box. Its message types are fixed; showing one is
// built with the menu's pop-ups. Only what the level already calls is here.
#pragma once

#include "core/component.h"
#include "core/published.h"

namespace ps {

class PopUpManager : public Component, public Published<PopUpManager> {
 public:
  enum class TypeOfButton { ok = 0, yesNo = 1, retry = 2 };
  enum class TypeOfMessage {
    levelisUnlock_Succ = 0,
    playerIsUnlock_Succ = 1,
    insufficentCoins = 2,
    GetCoins_Succ = 3,
    GetGems_Succ = 4,
    pleaseWait = 5,
    insufficentGems = 10,
    facebookloginSucc = 11,
    googleloginsucc = 12,
    youtubsubsSucc = 13,
  };

  void SetMessage(TypeOfButton tB, TypeOfMessage tm);
};

}  // namespace ps
