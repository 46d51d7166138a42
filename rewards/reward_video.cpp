#include "rewards/reward_video.h"

#include "ads/j_ad_controller.h"
#include "ads/j_all_calls.h"
#include "core/ad_network.h"
#include "rewards/test_reward_video.h"

namespace ps {

bool NoAdNetwork() {
  return !JAllCalls::instance || !JAdController::instance ||
         (!VideoAdNetwork::current && !AdMobNetwork::current);
}

void RequestRewardVideo() {
  if (TestRewardVideo::instance)
    TestRewardVideo::instance->ShowRewardVideo();
  else if (JAllCalls::instance)
    JAllCalls::instance->GiveRewards();
}

}  // namespace ps
