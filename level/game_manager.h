// The level scene's controller: builds the chosen level and vehicle, shows
// and hides the HUD, answers pause and the back key, and leaves for the menu
// or replays behind the loading page. Each concern of the level keeps its
// state and work in a part of its own (countdown, parking, failure, ...);
// the controller keeps every operation by its name and moves between them.
// One per level scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/camera.h"
#include "core/component.h"
#include "core/object_ref.h"
#include "core/published.h"
#include "core/resources.h"
#include "core/routine.h"
#include "data/loading_tips.h"
#include "data/scene_links.h"
#include "level/driving_controls.h"
#include "level/level_bonus.h"
#include "level/level_completion.h"
#include "level/level_countdown.h"
#include "level/level_failure.h"
#include "level/level_services.h"
#include "level/parking_check.h"

namespace ps {

class Image;
class Text;

class GameManager : public Component,
                    public Published<GameManager>,
                    public LevelLink,
                    public LevelVehicleLink {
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
  GameObject* luckyPanel = nullptr;
  Text* coinsText = nullptr;  // the HUD's coin counter: the coins held

  std::array<std::string, 8> msg = LoadingTips();

  // --- the concerns; the scene wires each one's references
  LevelCountdown countdown{*this};
  ParkingCheck parking{*this};
  LevelFailure failure{*this};
  LevelCompletion completion{*this};
  LevelBonus bonus{*this};
  DrivingControls controls{*this};
  LevelServices services;

  // What the reward video now being watched is for; OnCallBackVideo grants it.
  std::string rewardFor;
  Prefab fireEffectPref;  // the celebration made at the vehicle
  class RawImage* directionImage = nullptr;
  std::vector<std::string> dImage;  // arrow textures by direction number
  static constexpr int kLastLevel = LevelCompletion::kLastLevel;

  // --- lifecycle
  GameManager();
  void Awake() override;  // the start-up steps
  void Update() override;
  const MethodTable* Methods() const override;

  // --- core
  void SetCar();
  void StartGame();
  void HideAllInGameContent();
  void ShowAllInGameContent();
  // The HUD counter follows the stored balance, whatever changed it.
  void UpdateCurrency();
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
  void EnableNRButtons();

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

  void CheckForLevelFailedByTime();
  std::string GetTimeTaken();

  // --- parking and finish: operations
  void OnPark(std::string currentCol);
  void OnNotPark(std::string currentCol);
  void StopParking();
  void OnParkGear() override;  // the gear lever arrived at P
  Routine CheckForParking();
  void OnFinished();
  Routine LoadLevelCompleteWithEffect();
  void LoadEffect();
  void ShowDirection(int d);
  // --- crash, failure and continue: operations
  void LevelFailedByCrash();
  void TweenSaveMeCrash();
  void DeTweenSaveMeCrash();
  void OnSaveMeCrash();
  void OnCancleSaveMeCrash();
  void OnSaveMeCallBackContinue();
  void ShowLevelFailed();
  void OnRetryFail();
  void OnHomeFail();
  void OnUseCoinsToContinue();
  void OnWatchToContinue();
  void OnCloseSaveMe();
  void OnWatchToGetCoins();
  void SaveFor20Sec();
  // A fresh vehicle of the stored family and number, not yet placed; SetCar
  // and the crash continue both make the player's vehicle this way.
  GameObject* NewPlayerVehicle();
  // --- completion and scoring: operations
  void OnLevelCompleted();
  void UnLockNextLevel();
  void SetScore();
  void TweenLevelCompleted();
  Routine Scoring();
  Routine BestScoring();
  Routine TotalScoring();
  void SubmitScoreToLead();
  void UnLockAch();
  void OnPlayCom();
  void OnRetryCom();
  // --- lucky boxes and bonus claims: operations
  void OnClaim10Min();
  void XCoinsClaim();
  Routine AnimateCoins();
  void CheckForLuckyPanelElseLoadMenu();
  void SwipeTheLuckyBoxes();
  void ShowRewards(int currentNo) override;  // a box was tapped
  Routine ShowLuckyReward();
  void OnLucky();
  void OnUnlucky();
  void DisableLuckButtons();
  void OnUnlockyClaim() override;  // a box burst on its own
  // --- driving controls: operations
  void CheckControl(int index) override;
  void ChangeController(int index);
  void Accelerat();
  void OnReleaseAccel();
  void OnBrake();
  void OnSwitchCamera();
  Routine IncreaseVolue();
  Routine DownVolue();

  // "m:ss" as the HUD shows it.
  static std::string FormatCountdown(float seconds);
  // Seconds allowed for the raw stored level number.
  static float LevelTimeFor(int storedLevel);

 private:
  void ShowRandomTip();
  void RestoreVolumeFromSetting();
  int shownCoins_ = -1;  // what coinsText shows; -1 before the first update
};

}  // namespace ps
