// The scene controllers as the layers below them see them. The service hub
// and the reward pieces call back into whichever controller is loaded
// through these; each is absent (null) when its scene is not loaded.
#pragma once

#include <string>

#include "core/published.h"

namespace ps {

// Implemented by the menu controller.
class MenuLink : public Linked<MenuLink> {
 public:
  virtual ~MenuLink() = default;
  virtual void OnCallBackVideo() = 0;  // a reward video was watched to the end
  virtual void OnShop() = 0;
  virtual void OnWatchToGetCoins() = 0;
  virtual void OnClaimDailyReward() = 0;
  virtual int GetNVideoCount() = 0;
  virtual std::string GetUpgradeType() = 0;
  virtual void UnlockUpgradeByVideo() = 0;
  virtual void CallBackOnYouTubeSubscripe() = 0;
  virtual void OnCallBackSignWithGoogle() = 0;
  // Shows the stored coins on the menu's counter.
  virtual void UpdateCurrency() {}
  // The promotion exit page's stay control closes the menu's exit page too.
  virtual void HideExitPage() {}
};

// Implemented by the level controller.
class LevelLink : public Linked<LevelLink> {
 public:
  virtual ~LevelLink() = default;
  virtual void OnCallBackVideo() = 0;
  virtual void CallBackOnYouTubeSubscripe() = 0;
};

// The level controller as the lever, the touch controls and the lucky boxes
// (vehicle/) call it.
class LevelVehicleLink : public Linked<LevelVehicleLink> {
 public:
  virtual ~LevelVehicleLink() = default;
  virtual void OnParkGear() = 0;                // the lever arrived at P
  virtual void CheckControl(int index) = 0;     // lay out the level's part of a control mode
  virtual void ShowRewards(int currentNo) = 0;  // a lucky box was tapped
  virtual void OnUnlockyClaim() = 0;            // a lucky box burst on its own
};

// Implemented by the sign-in page.
class SignInLink : public Linked<SignInLink> {
 public:
  virtual ~SignInLink() = default;
  virtual void OnCallBackSignWithGoogle() = 0;  // a Google sign-in succeeded
};

}  // namespace ps
