// Losing a level and going on: a crash (with a continue from the last save
// point for a video), the time-out choices, the level-failed panel, and what
// each watched reward video of the level gives.
#include "ads/j_video_ads.h"
#include "core/audio.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/tween.h"
#include "core/ui.h"
#include "core/vehicle_camera.h"
#include "data/audio_switches.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "rewards/reward_video.h"
#include "services/j_notification.h"

namespace ps {
namespace {

constexpr int kTimeContinuePrice = 200;
constexpr int kCoinVideoReward = 500;
constexpr int kXCoinsReward = 200;
constexpr float kContinueSeconds = 60;
constexpr float kCrashPanelDelay = 2;
constexpr float kRespawnHeight = 5;

// Panels open to scale 1 and close to 0 on x and y, keeping z.
void ScalePanel(GameObject* panel, float to) {
  if (!panel) return;
  float z = panel->transform().localScale().z;
  panel->runtime().tweens().ScaleTo(*panel, {to, to, z}, TweenParams::Over(1));
}

void Toast(const std::string& text) {
  if (JNotification::instance) JNotification::instance->ToastMessage(text);
}

void AddCoins(int coins) { GameData::AddCoins(coins); }

}  // namespace

void GameManager::LevelFailedByCrash() {
  if (isPageThere) return;
  HideBanner();
  if (crashSound) crashSound->Play();
  failReason = "crash";
  Invoke(GameData::canSavePlayer() ? "TweenSaveMeCrash" : "ShowLevelFailed", kCrashPanelDelay);
}

// A crash still pending when the level has ended otherwise (completed, or
// the time ran out meanwhile) offers no continue on top of that panel.
void GameManager::TweenSaveMeCrash() {
  if (isPageThere) return;
  ScalePanel(saveMeCrash, 1);
}

void GameManager::DeTweenSaveMeCrash() { ScalePanel(saveMeCrash, 0); }

// The continue goes straight to the second network; with no network in the
// build the simulated video stands in, so the continue can still be earned.
void GameManager::OnSaveMeCrash() {
  rewardFor = "SavePlayer";
  if (JVideoAds::instance)
    JVideoAds::instance->GiveRewards();
  else
    RequestRewardVideo();
}

void GameManager::OnCancleSaveMeCrash() {
  DeTweenSaveMeCrash();
  ShowLevelFailed();
}

void GameManager::OnSaveMeCallBackContinue() {
  DeTweenSaveMeCrash();
  if (player) runtime().Destroy(*player);
  // A vehicle that is removed never reports leaving the bay.
  isFront = isback = isMiddle = false;
  StopParking();
  player = NewPlayerVehicle();
  if (player) {
    player->transform().SetPosition(GameData::savedposition + Vec3{0, kRespawnHeight, 0});
    player->transform().SetRotation(GameData::savedRotation);
    player->SetActive(true);
    if (auto* cam = runtime().FindObjectOfType<VehicleCamera>())
      cam->SetTarget(&player->transform());
  }
  if (GameData::starCollected > 2) --GameData::starCollected;
}

void GameManager::ShowLevelFailed() {
  if (isPageThere) return;
  if (beapCouritne) StopRoutine(beapCouritne);
  Invoke("ShowCBannerAd", 0.35f);
  StartRoutine(ShowAd("levelFail", 0.45f, 0.65f));
  isPageThere = true;
  HideAllInGameContent();
  Invoke("EnableNRButtons", 4);
  if (levelFailedObj && IsMusicOn())
    if (auto* music = levelFailedObj->GetComponent<AudioSource>()) {
      music->SetEnabled(true);
      music->Play();
    }
  if (levelFailedObjMsg)
    levelFailedObjMsg->text = failReason == "time" ? "Time is up! Try the level again?"
                                                   : "You crashed! Try the level again?";
  ScalePanel(levelFailedObj, 1);
  trace::Emit("level",
              {{"state", "fail"}, {"reason", failReason}, {"level", GameData::GetLevel()}});
}

void GameManager::OnRetryFail() {
  OnClick();
  ScalePanel(levelFailedObj, 0);
  StartRoutine(LoadLevelAgain());
}

void GameManager::OnHomeFail() {
  OnClick();
  ScalePanel(levelFailedObj, 0);
  StartRoutine(LoadMenu());
}

void GameManager::OnUseCoinsToContinue() {
  int coins = GameData::GetCoins();
  if (coins < kTimeContinuePrice) {
    Toast("Not Enough Coins");
    return;
  }
  GameData::SetCoins(coins - kTimeContinuePrice);
  ScalePanel(saveMePanel, 0);
  SaveFor20Sec();
  ShowAllInGameContent();
  isPageThere = false;
}

void GameManager::OnWatchToContinue() {
  OnClick();
  rewardFor = "Time";
  RequestRewardVideo();
}

void GameManager::OnCloseSaveMe() {
  OnClick();
  ScalePanel(saveMePanel, 0);
  isPageThere = false;
  failReason = "time";
  ShowLevelFailed();
}

void GameManager::OnWatchToGetCoins() {
  rewardFor = "Coins";
  RequestRewardVideo();
}

// The name says 20 s; a continue gives a full minute.
void GameManager::SaveFor20Sec() {
  if (timerText) timerText->color = Color::White();
  levelTime = kContinueSeconds;
  _startTime = runtime().clock().time;
  stopTimer = false;
  if (startCarSound)
    if (auto* sound = startCarSound->GetComponent<AudioSource>()) sound->Play();
}

void GameManager::OnCallBackVideo() {
  if (rewardFor == "Coins") {
    AddCoins(kCoinVideoReward);
    Toast("Successfully get 500 coins");
  } else if (rewardFor == "Time") {
    ScalePanel(saveMePanel, 0);
    SaveFor20Sec();
    ShowAllInGameContent();
    isPageThere = false;
  } else if (rewardFor == "SavePlayer") {
    rewardFor = "";
    OnSaveMeCallBackContinue();
  } else if (rewardFor == "XCoins") {
    rewardFor = "";
    AddCoins(kXCoinsReward);
    StartRoutine(AnimateCoins());
    Toast("Successfully get coins");
  }
}

}  // namespace ps
