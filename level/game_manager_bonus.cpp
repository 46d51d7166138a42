// The controller's bonus operations: the claims and the boxes are
// LevelBonus's; the way on to the lucky panel or the menu is here.
#include "core/runtime.h"
#include "core/tween.h"
#include "level/game_manager.h"
#include "rewards/reward_video.h"

namespace ps {

void GameManager::OnClaim10Min() { bonus.OnClaim10Min(); }

void GameManager::XCoinsClaim() {
  if (!bonus.XCoinsClaim()) return;
  rewardFor = "XCoins";
  RequestRewardVideo();
}

Routine GameManager::AnimateCoins() { return bonus.AnimateCoins(); }

void GameManager::CheckForLuckyPanelElseLoadMenu() {
  if (!completion.canShowLuckyPanel) {
    StartRoutine(LoadMenu());
    return;
  }
  LevelServices::HideAllAds();
  ShowBanner();
  SwipeTheLuckyBoxes();
  if (luckyPanel) {
    Vec3 p = luckyPanel->transform().localPosition();
    runtime().tweens().MoveTo(*luckyPanel, {0, p.y, p.z}, TweenParams::Over(1));
  }
}

void GameManager::SwipeTheLuckyBoxes() { bonus.SwipeTheLuckyBoxes(); }
void GameManager::ShowRewards(int currentNo) { bonus.ShowRewards(currentNo); }
Routine GameManager::ShowLuckyReward() { return bonus.ShowLuckyReward(); }

void GameManager::OnLucky() {
  bonus.OnLucky();
  StartRoutine(LoadMenu());
}

void GameManager::OnUnlucky() {
  bonus.OnUnlucky();
  StartRoutine(LoadMenu());
}

void GameManager::DisableLuckButtons() { bonus.DisableLuckButtons(); }

// The boxes the losing sequence bursts report here; nothing is paid for them.
void GameManager::OnUnlockyClaim() {}

}  // namespace ps
