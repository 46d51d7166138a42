// The level scene's controller: builds the chosen level and vehicle, runs
// the countdown and the HUD, answers pause and the back key, and leaves for
// the menu or replays behind the loading page. One per level scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/camera.h"
#include "core/component.h"
#include "core/published.h"
#include "core/resources.h"
#include "core/routine.h"
#include "data/scene_links.h"

namespace ps {

class Image;
class Text;

class GameManager : public Component, public Published<GameManager>, public LevelLink {
 public:
  // --- scene references
  GameObject* canvasPages = nullptr;
  SkyMaterial skybox1, skybox2;      // even and odd levels
  std::vector<GameObject*> Levels;   // by level number; element 0 unused
  std::vector<GameObject*> carPos;   // spawn marker per level
  std::vector<Prefab> rally, retro;  // vehicle templates; element 0 unused
  GameObject* player = nullptr;
  GameObject* pausePanel = nullptr;
  std::vector<Image*> InGameContent;  // HUD shown and hidden as whole objects
  std::vector<Image*> ingameImages;   // HUD drawn or not, objects stay active
  bool isPageThere = false;           // an end-of-play panel is up
  GameObject* loadingPanel = nullptr;
  Text* loadingMsg = nullptr;
  GameObject* freecredit_LS = nullptr;
  GameObject* youtubeSubs_LS = nullptr;
  GameObject* luckyPanel = nullptr;
  GameObject* saveMePanel = nullptr;
  GameObject* LevelCompletedPanel = nullptr;

  std::array<std::string, 8> msg = {
      "Always choose fastest vehicles to complete on time",
      "Use of Seat Belt Safety Restraint Saves Lives",
      "Wearing your seat belt is legally required and for good reason",
      "Wear Your Seat Belt While Driving",
      "Upgrade your  vehicle for better performance ",
      "Rate if you like the game, Rating will help improve the game ",
      "Follow us on facebook to get new free games",
      "Subscribe to our channel for tip and trick for game play",
  };

  // --- countdown
  bool stopTimer = true;
  float levelTime = 60;
  float currentTime = 0;
  double _startTime = 0;
  Text* timerText = nullptr;
  bool isStartedBeap = false;
  RoutineHandle beapCouritne;

  std::string rewardFor;

  // --- parking and finish: fields (level/game_manager_parking.cpp)
  // --- crash, failure and continue: fields (level/game_manager_failure.cpp)
  // --- completion and scoring: fields (level/game_manager_completion.cpp)
  // --- lucky boxes and bonus claims: fields (level/game_manager_bonus.cpp)
  // --- driving controls: fields (level/game_manager_controls.cpp)

  // --- lifecycle
  void Awake() override;  // the start-up steps
  void Update() override;
  const MethodTable* Methods() const override;

  // --- core
  void SetCar();
  void StartGame();
  void HideAllInGameContent();
  void ShowAllInGameContent();
  void HandleBackEvent();
  void OnPauseBtn();
  void OnHidePause();
  void OnHomePause();
  void OnRetryPause();
  void OnHomeCom();
  void DeTweenLevelCompleted();
  void CheckSound();
  void FirstTimeSoundOn();
  Routine LoadMenu();
  Routine LoadLevelAgain();
  void OnClick();
  Routine ShowAd(std::string at, float xval, float yval);

  // --- service requests
  void ShowBanner();
  void HideBanner();
  void ShowCBannerAd();
  void ChangeCBannerPos(std::string type);
  void ShowGPlus();
  void HideGPlus();
  void OnLeaderBoard();
  void OnAchievements();
  void OnShare();
  void OnMoreGame();
  void OnRateByWin();
  void OnRateNormal();
  void FreeCredit();
  void YouTubeScribeClick();
  void SetAvailablityList();
  void CallBackOnYouTubeSubscripe() override;
  // A reward video was watched to the end; grants what `rewardFor` names.
  void OnCallBackVideo() override;

  // --- countdown
  void SetTimer();
  void StartTimer();
  void TimerHandler();
  void BeamFiveSecond();
  Routine BeapNow();
  void OnSaveMe();

  // --- lucky boxes (only logged until the box flow is built)
  void ShowRewards(int rewardNo);
  void OnUnlockyClaim();
  void CheckForLevelFailedByTime();
  std::string GetTimeTaken();

  // --- parking and finish: operations
  // --- crash, failure and continue: operations
  // --- completion and scoring: operations
  // --- lucky boxes and bonus claims: operations
  // --- driving controls: operations

  // "m:ss" as the HUD shows it.
  static std::string FormatCountdown(float seconds);
  // Seconds allowed for the raw stored level number.
  static float LevelTimeFor(int storedLevel);

 private:
  void ShowRandomTip();
  void RestoreVolumeFromSetting();
};

}  // namespace ps
