// The controller's losing and continuing operations: which panel follows a
// crash or the time-out, the continue from the last save point, and what
// each watched reward video of the level gives. The panels are LevelFailure's.
#include "ads/j_video_ads.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/vehicle_camera.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "rewards/reward_video.h"
#include "services/j_notification.h"

namespace ps {
namespace {

void Toast(const std::string& text) {
  if (JNotification::instance) JNotification::instance->ToastMessage(text);
}

}  // namespace

void GameManager::LevelFailedByCrash() {
  if (isPageThere) return;
  HideBanner();
  Invoke(failure.Crashed(GameData::canSavePlayer()), LevelFailure::kCrashPanelDelay);
}

// A crash still pending when the level has ended otherwise (completed, or
// the time ran out meanwhile) offers no continue on top of that panel.
void GameManager::TweenSaveMeCrash() {
  if (isPageThere) return;
  failure.TweenSaveMeCrash();
}

void GameManager::DeTweenSaveMeCrash() { failure.DeTweenSaveMeCrash(); }

// The continue goes straight to the second network, past the
// configuration's reward switch; a level started without the hub has the
// simulated video stand in.
void GameManager::OnSaveMeCrash() {
  rewardFor = "SavePlayer";
  if (NoAdNetwork())
    RequestRewardVideo();
  else if (JVideoAds::instance)
    JVideoAds::instance->GiveRewards();
}

void GameManager::OnCancleSaveMeCrash() {
  DeTweenSaveMeCrash();
  ShowLevelFailed();
}

void GameManager::OnSaveMeCallBackContinue() {
  DeTweenSaveMeCrash();
  if (player) runtime().Destroy(*player);
  parking.Forget();
  player = NewPlayerVehicle();
  if (player) {
    player->transform().SetPosition(GameData::savedposition +
                                    Vec3{0, LevelFailure::kRespawnHeight, 0});
    player->transform().SetRotation(GameData::savedRotation);
    player->SetActive(true);
    if (auto* cam = runtime().FindObjectOfType<VehicleCamera>())
      cam->SetTarget(&player->transform());
  }
  if (GameData::starCollected > 2) --GameData::starCollected;
}

void GameManager::ShowLevelFailed() {
  if (isPageThere) return;
  countdown.StopBeeps();
  Invoke("ShowCBannerAd", 0.35f);
  // The small promo sits clear of the failed panel.
  ChangeCBannerPos("Fail");
  StartRoutine(ShowAd("levelFail", 0.45f, 0.65f));
  isPageThere = true;
  HideAllInGameContent();
  Invoke("EnableNRButtons", 4);
  failure.ShowLevelFailed();
  trace::Emit("level",
              {{"state", "fail"}, {"reason", failure.failReason}, {"level", GameData::GetLevel()}});
}

void GameManager::OnRetryFail() {
  OnClick();
  failure.CloseLevelFailed();
  StartRoutine(LoadLevelAgain());
}

void GameManager::OnHomeFail() {
  OnClick();
  failure.CloseLevelFailed();
  StartRoutine(LoadMenu());
}

void GameManager::OnUseCoinsToContinue() {
  if (!LevelFailure::PayForContinue()) return;
  failure.CloseSaveMe();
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
  failure.CloseSaveMe();
  isPageThere = false;
  failure.failReason = "time";
  ShowLevelFailed();
}

void GameManager::OnWatchToGetCoins() {
  rewardFor = "Coins";
  RequestRewardVideo();
}

// The name says 20 s; a continue gives a full minute.
void GameManager::SaveFor20Sec() {
  countdown.ContinueFor(LevelFailure::kContinueSeconds);
  failure.PlayEngineStart();
}

void GameManager::OnCallBackVideo() {
  if (rewardFor == "Coins") {
    GameData::AddCoins(LevelFailure::kCoinVideoReward);
    Toast("Successfully get 500 coins");
  } else if (rewardFor == "Time") {
    failure.CloseSaveMe();
    SaveFor20Sec();
    ShowAllInGameContent();
    isPageThere = false;
  } else if (rewardFor == "SavePlayer") {
    rewardFor = "";
    OnSaveMeCallBackContinue();
  } else if (rewardFor == "XCoins") {
    rewardFor = "";
    GameData::AddCoins(LevelFailure::kXCoinsReward);
    StartRoutine(AnimateCoins());
    Toast("Successfully get coins");
  }
}

}  // namespace ps
