// The menu scene's controller. Scenes, pop-ups, the hub and scripts call it
// by its operations' names; each concern's state and work is a part of its
// own, owned here and wired by the scene through it (`menu.screens.storePage`):
// `screens` (the screen graph and the exit page), `levelList`, `showroom`,
// `rewards` (what the pending video is for) and `services` (the ad pages and
// the hub's requests). What stays here is what the parts share: the coin
// counter, the background music, the reward-video callback and the loading
// sequence into a level. One per menu scene.
#pragma once

#include <array>
#include <string>

#include "core/component.h"
#include "core/published.h"
#include "core/routine.h"
#include "data/background_music.h"
#include "data/loading_tips.h"
#include "data/scene_links.h"
#include "menu/menu_level_list.h"
#include "menu/menu_rewards.h"
#include "menu/menu_screens.h"
#include "menu/menu_services.h"
#include "menu/menu_showroom.h"

namespace ps {

class AudioSource;
class LevelButtons;
class Text;

class Menu : public Component, public Published<Menu>, public MenuLink, public BackgroundMusic {
 public:
  Menu();

  // The live menu; BackgroundMusic::instance names the same object as the music's owner.
  using Published<Menu>::instance;
  // Main-screen openings this run; decides between the menu ad and the big promo.
  static inline int& countSBig = MenuServices::countSBig;

  // --- the parts, in the order they rely on one another
  MenuServices services{*this};
  MenuRewards rewards;
  MenuScreens screens{*this, services};
  MenuLevelList levelList{*this, rewards};
  MenuShowroom showroom{*this, screens, services, rewards};

  // --- shared scene references
  GameObject* loadingPage = nullptr;
  Text* loadingMsg = nullptr;
  Text* coinsTxt = nullptr;
  AudioSource* bgSource = nullptr;

  std::array<std::string, 8> msg = LoadingTips();

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const MethodTable* Methods() const override;

  // --- shared services (menu.cpp)
  void UpdateCurrency() override;
  void CheckBgMusic() override;
  void OnClick();
  void OnWatchToGetCoins() override;
  void ShowRewardVideo();
  void OnCallBackVideo() override;
  void OnClaimDailyReward() override;
  void CallBackOnYouTubeSubscripe() override;
  void OnCallBackSignWithGoogle() override {}
  void OnCallBackSignWithFacebook() {}
  void CallBackInvite() {}
  Routine LoadGame();

  // --- screens (menu_operations.cpp from here on: each forwards to its part)
  void TweenMenu();
  void DeTweenMenu();
  void TweenSettings();
  void DeTweenSettings();
  void TweenStore();
  void DeTweenStore();
  void TweenLevelSelection();
  void DeTweenLevelSelection();
  void OnPlayAtMenu();
  void OnSettingOpen();
  void OnSettingsClose();
  void OnShop() override;
  void OnShopClose();
  void OnLevelSeletionClose();
  void OnPlayerSelectionClose();
  void HandleBackEvent();
  void ShowExitPage();
  void HideExitPage() override;
  void HandleExitPage();
  void OnQuit();

  // --- hub requests
  Routine ShowAd(std::string at, float xval, float yval);
  void ShowAdvanceAd();
  void OnRate();
  void OnMoreGame();
  void ShowCBigAd();
  void OnLeaderBoard();
  void OnAchievements();
  void SignInGoogle();
  void SignInFacebook();
  void ShowGPlus();
  void HideGPlus();
  void ShowBanner();
  void HideBanner();
  void OnShare();
  void YouTubeScribeClick();
  void FreeCredit();
  void ShowExitPage2();
  void TermsOfUse();
  void PrivacyPolicy();
  void SetAvailablityList();

  // --- level list
  void OnLevelClick(int levelNo, LevelButtons* lb);
  void CallBackUnlockLevelByVideo();
  void SetPosition();
  int VideosForLevel(int levelNo) const;

  // --- showroom
  void TweenPlayerSelection();
  void DeTweenPlayerSelection();
  void CheckPlayerDetail();
  void SetPlayerButtons();
  int GetCurrentPlayerIndex();
  void OnNextPlayer();
  void OnPrePlayer();
  void OnTapCars(int mode);
  void SetCarIndex();
  void SetCarMode();
  void OnPlayAt_Player();
  void BuyCarusingCoins();
  void OnWatchToUnlockCar();
  void UnlockUpgradeByVideo() override { OnWatchToUnlockCar(); }
  std::string GetUpgradeType() override { return "Vehicle"; }
  int GetNVideoCount() override;
};

}  // namespace ps
