// The scene's one message box: a fixed set of message types, each with its
// title, three lines and the action of its positive button, shown in one of
// three button layouts. It pops in and out by scale; the objects stay active.
#pragma once

#include <string>

#include "core/component.h"
#include "core/prefs.h"
#include "core/published.h"

namespace ps {

class Button;
class GameObject;
class Text;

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

  // --- scene references
  GameObject* okGroup = nullptr;
  GameObject* yesNoGroup = nullptr;
  Text* titleTxt = nullptr;
  Text* destTTxt = nullptr;
  Text* destMTxt = nullptr;
  Text* destBTxt = nullptr;
  Button* okBtn = nullptr;
  Button* yesBtn = nullptr;
  Button* noBtn = nullptr;
  Button* retryBtn = nullptr;

  void Awake() override { Publish(this); }
  // The first pop-up of the run tells the player what went wrong with the
  // saved progress, if anything did.
  void Start() override;

  void SetMessage(TypeOfButton tB, TypeOfMessage tm);
  // Points the four references at the pop-up's text lines, fills them and
  // wires the positive button for `tm`.
  void SetMessage(Text*& title, Text*& desT, Text*& desM, Text*& desB, TypeOfMessage tm);
  void OnClosePopUP();
  void OnShare();
  void OnStore();
  void OnWatchToGetCoins();
  void OnWatchToGetGmes();
  void ShowRewardVideo();
  void HideAllAds();
  // Says what the store's notice means to the player, with the OK button.
  void ShowNotice(const PrefsNotice& notice);

  // The enumerator's name ("insufficentCoins"), or its number for a value
  // outside the table.
  static std::string NameOf(TypeOfMessage tm);

 private:
  void ShowLayout(TypeOfButton tB);
  void PopIn(const std::string& traced);
};

}  // namespace ps
