#include "ads/j_reward_video_handler.h"

#include "ads/j_all_calls.h"
#include "ads/j_video_ads.h"

namespace ps {
namespace {

bool Has(const std::string& text, const char* piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace

const MethodTable* JRewardVideoHandler::Methods() const {
  static const MethodTable table = {
      {"onAppLovinEventReceived", Bind<&JRewardVideoHandler::onAppLovinEventReceived>()},
  };
  return &table;
}

void JRewardVideoHandler::ShowRewardedAdApplovin() {
  if (JAllCalls::instance) JAllCalls::instance->ShowRewardedAdGoolge();
}

// "REWARDAPPROVED" is a part of "REWARDAPPROVEDINFO", and an event naming
// a hidden or loaded video with it is not a reward: the order matters.
void JRewardVideoHandler::onAppLovinEventReceived(const std::string& ev) {
  bool reward = false;
  if (Has(ev, "REWARDAPPROVEDINFO"))
    reward = true;
  else if (Has(ev, "LOADEDREWARDED") || Has(ev, "LOADREWARDEDFAILED") || Has(ev, "HIDDENREWARDED"))
    reward = false;
  else
    reward = Has(ev, "REWARDAPPROVED") || Has(ev, "DISPLAYEDREWARDED");
  if (reward && JVideoAds::instance) JVideoAds::instance->GiveSomeReward();
}

}  // namespace ps
