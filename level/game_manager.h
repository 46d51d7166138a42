// The level scene's controller: builds the chosen level and vehicle, runs
// the countdown and the HUD, answers pause and the back key, and leaves for
// the menu or replays behind the loading page. One per level scene.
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
  Text* coinsText = nullptr;  // the HUD's coin counter: the coins held

  std::array<std::string, 8> msg = LoadingTips();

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
  // The bay's volumes are occupied; isStay: all three, and none left since.
  bool isFront = false, isback = false, isMiddle = false;
  bool isStay = false;
  Image* parkingImage = nullptr;  // the check's progress ring
  RoutineHandle parkingRoutine;
  Prefab fireEffectPref;  // the celebration made at the vehicle
  class RawImage* directionImage = nullptr;
  std::vector<std::string> dImage;  // arrow textures by direction number
  // --- crash, failure and continue: fields (level/game_manager_failure.cpp)
  GameObject* saveMeCrash = nullptr;
  GameObject* levelFailedObj = nullptr;  // carries the failure music
  Text* levelFailedObjMsg = nullptr;     // says why: a crash or the time
  GameObject* retryLF = nullptr;
  class AudioSource* crashSound = nullptr;
  GameObject* startCarSound = nullptr;  // carries the engine-start sound
  // For the trace: what led to the level-failed panel.
  std::string failReason = "crash";
  // --- completion and scoring: fields (level/game_manager_completion.cpp)
  GameObject* blackFadeCom = nullptr;
  GameObject* levelcleared = nullptr;
  GameObject* gamewin = nullptr;
  GameObject* ratebyWin = nullptr;
  GameObject* nextLC = nullptr;
  bool isNextPressed = false;  // next was tapped; the panel is on its way out
  GameObject* bottomContent = nullptr;
  std::vector<GameObject*> stars;  // popped from index 0 up to starCollected
  Text* scoreTxt = nullptr;
  Text* scoreBorderTxt = nullptr;
  Text* levelbestTxt = nullptr;
  Text* levelbestborderTxt = nullptr;
  Text* totalTxt = nullptr;
  Text* totalborderTxt = nullptr;
  int animatedScore = 0;
  int animatedBestScore = 0;
  int animatedTotalScore = 0;
  bool canShowLuckyPanel = false;  // this completion opened the next level
  GameObject* minutesRewards = nullptr;
  static constexpr int kLastLevel = 16;
  // --- lucky boxes and bonus claims: fields (level/game_manager_bonus.cpp)
  GameObject* coinsAnimationPack = nullptr;
  std::array<GameObject*, 4> luckyBoxes{};  // 1..3; each one's parent is its holder
  std::array<ObjectRef, 4> exploder;        // 1..3; an opened box removes itself
  std::array<Text*, 4> rewardNo{};          // prize label per reward number; 3 loses
  int luckyNo = 0;                          // the box tapped; 0 until one is
  GameObject* middlePos = nullptr;
  std::vector<GameObject*> luckyBtns;
  std::vector<GameObject*> unluckyBtns;
  Text* textForBetterThenNExtTime = nullptr;
  GameObject* titeLuckyPanel = nullptr;
  GameObject* bottomTextLuckyPanel = nullptr;
  bool minutesRewardPaid = false;  // one payout per panel, however often it is tapped
  // --- driving controls: fields (level/game_manager_controls.cpp)
  class RectTransform* brakeNormal = nullptr;  // the brake pedal, placed per mode
  class Button* steeringBtn = nullptr;         // mode choices: wheel, tilt, arrows
  class Button* accelBtn = nullptr;
  class Button* arrowBtn = nullptr;
  class AudioSource* brakeSource = nullptr;
  class AudioSource* acceleration = nullptr;  // the engine loop; the pedal ramps its volume
  bool isPressedAccel = false;
  RoutineHandle accelRoutine;

  // --- lifecycle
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
  void OnParkGear();  // the gear lever arrived at P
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
  void EnableNRButtons();
  void OnPlayCom();
  void OnRetryCom();
  // --- lucky boxes and bonus claims: operations
  void OnClaim10Min();
  void XCoinsClaim();
  Routine AnimateCoins();
  void CheckForLuckyPanelElseLoadMenu();
  void SwipeTheLuckyBoxes();
  void ShowRewards(int currentNo);  // a box was tapped
  Routine ShowLuckyReward();
  void OnLucky();
  void OnUnlucky();
  void DisableLuckButtons();
  void OnUnlockyClaim();  // a box burst on its own
  // --- driving controls: operations
  void CheckControl(int index);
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
