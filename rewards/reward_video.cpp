#include "rewards/reward_video.h"

#include "ads/j_ad_controller.h"
#include "ads/j_all_calls.h"
#include "core/ad_network.h"
#include "rewards/test_reward_video.h"

namespace ps {

// An adapter without its SDK (none on this platform yet) plays nothing.
bool NoAdNetwork() {
  const bool video = VideoAdNetwork::current && VideoAdNetwork::current->HasSdk();
  const bool admob = AdMobNetwork::current && AdMobNetwork::current->HasSdk();
  return !JAllCalls::instance || !JAdController::instance || (!video && !admob);
}

void RequestRewardVideo() {
  if (TestRewardVideo::instance)
    TestRewardVideo::instance->ShowRewardVideo();
  else if (JAllCalls::instance)
    JAllCalls::instance->GiveRewards();
}

}  // namespace ps
