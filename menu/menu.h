// The menu scene's controller: the five screens and the moves between them,
// the coin counter, the background music, the exit page, the level list's
// and the showroom's handling, the reward-video callback, and the loading
// sequence into a level. One per menu scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/published.h"
#include "core/routine.h"
#include "data/background_music.h"
#include "data/loading_tips.h"
#include "data/scene_links.h"

namespace ps {

class AudioSource;
class LevelButtons;
class RectTransform;
class Text;

class Menu : public Component, public Published<Menu>, public MenuLink, public BackgroundMusic {
 public:
  // The live menu; BackgroundMusic::instance names the same object as the music's owner.
  using Published<Menu>::instance;

  // --- screen state
  std::string currentPage;  // "Menu", "Settings", "Shop", "LevelSelection", "PlayerSelection"
  std::string lastPage;     // where the shop was opened from
  std::string rewardFor;    // "Coins", "Level", "Car"; empty when none
  // Main-screen openings this run; decides between the menu ad and the big promo.
  static inline int countSBig = 0;

  // --- scene references: screens
  GameObject* title_Menu = nullptr;
  GameObject* playBtn_Menu = nullptr;
  GameObject* store_Menu = nullptr;
  GameObject* settings_Menu = nullptr;
  GameObject* rate_Menu = nullptr;
  GameObject* moreGame_Menu = nullptr;
  GameObject* settingPanel = nullptr;
  GameObject* storePage = nullptr;
  GameObject* levelSelectPage = nullptr;
  GameObject* cam = nullptr;  // its animator's "Index": 0 main view, 1 showroom
  GameObject* exitPage = nullptr;
  GameObject* loadingPage = nullptr;
  Text* loadingMsg = nullptr;
  Text* coinsTxt = nullptr;
  GameObject* backBtn = nullptr;  // shown only where it goes somewhere: not on the main screen
  AudioSource* bgSource = nullptr;
  GameObject* freecredit_LS = nullptr;
  GameObject* youtubeSubs_LS = nullptr;
  std::string termsOfUseUrl;
  std::string privacyPolicyUrl;

  std::array<std::string, 8> msg = LoadingTips();

  // --- level list
  std::array<int, 23> levelWatchCount = {0, 0, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7,
                                         7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9};
  int levelToUnlock = 0;
  LevelButtons* CurrentlevelBtn = nullptr;
  int watchCount = 0;  // videos watched in a row this visit; shared with the showroom
  RectTransform* contentLevelSelection = nullptr;
  bool isSetAlready = false;

  // --- showroom
  std::vector<GameObject*> rallyCars, retroCars;  // by vehicle number; element 0 unused
  int indexRallycar = 1;
  int indexRetroCar = 1;
  std::array<int, 16> price = {0, 0, 50000, 80000, 120000, 140000, 150000, 200000,
                               0, 0, 0,     0,     0,      0,      0,      0};
  std::array<int, 18> watchNTime = {0,  5,  6,  8,  10, 10, 10, 10, 10,
                                    10, 10, 10, 10, 10, 10, 10, 10, 10};
  int watchCount_ = 0;  // videos still needed for the model on display
  GameObject* topBa_Playerr = nullptr;
  GameObject* nextPlayerBtn = nullptr;
  GameObject* prePlayerBtn = nullptr;
  GameObject* defaultCar = nullptr;
  GameObject* unlockItem = nullptr;
  std::vector<GameObject*> unlockSubItem;
  GameObject* lockItem = nullptr;
  std::vector<GameObject*> lockSubItem;
  GameObject* messagePlayerUnlock = nullptr;
  Text* priceText = nullptr;
  Text* watchToUnlockCarNText = nullptr;
  std::vector<GameObject*> tapType;  // by car kind; element 0 unused

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const MethodTable* Methods() const override;

  // --- screens (menu_screens.cpp)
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
  void HideExitPage();
  void HandleExitPage();
  void OnQuit();

  // --- shared services (menu.cpp)
  void UpdateCurrency();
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
  void SetAvailablityList();
  Routine LoadGame();

  // --- hub requests (menu_services.cpp)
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

  // --- level list (menu_levels.cpp)
  void OnLevelClick(int levelNo, LevelButtons* lb);
  void CallBackUnlockLevelByVideo();
  void SetPosition();
  // Videos a level needs; levels outside the table need as many as the last one.
  int VideosForLevel(int levelNo) const;

  // --- showroom (menu_showroom.cpp)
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

 private:
  void SetCurrentPage(const std::string& page);
  void ShowPageAd(const std::string& at);
  // The car kind in play: 1 for the stored 1 (or nothing), 2 otherwise, as the level reads it.
  int CurrentKind() const;
  int TopIndex(int kind) const;
  int& IndexOf(int kind);
  GameObject* ModelOnDisplay();
  void HideShownModels();
  void UpdateWatchLabel(int n);
  void SetCamIndex(int index);
  void ShowPanels(bool open);
};

}  // namespace ps
