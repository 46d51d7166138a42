/*
 * Notes what a reward video will pay for before asking for one; the coin payout credits the
 * balance first, so a missing notification service costs only the toast.
 */
#include "menu/menu_rewards.h"

#include "data/game_data.h"
#include "rewards/reward_video.h"
#include "services/j_notification.h"

namespace ps {

void MenuRewards::Request(const std::string& kind) {
  rewardFor = kind;
  RequestRewardVideo();
}

void MenuRewards::RequestAgain() { RequestRewardVideo(); }

void MenuRewards::PayForCoinsVideo() {
  GameData::AddCoins(500);
  if (JNotification::instance) JNotification::instance->ToastMessage("Successfully get coins");
}

}  // namespace ps
