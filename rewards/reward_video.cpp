#include "rewards/reward_video.h"

#include "ads/j_all_calls.h"
#include "rewards/test_reward_video.h"

namespace ps {

// With the facade the networks answer, even when they have nothing to
// show: a video that never comes pays nothing.
bool NoAdNetwork() { return !JAllCalls::instance; }

void RequestRewardVideo() {
  if (TestRewardVideo::instance)
    TestRewardVideo::instance->ShowRewardVideo();
  else if (JAllCalls::instance)
    JAllCalls::instance->GiveRewards();
}

}  // namespace ps
