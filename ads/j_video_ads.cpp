#include "ads/j_video_ads.h"

namespace ps {

// No network to ask yet: nothing is shown and nothing calls back.
void JVideoAds::GiveRewards() {}

}  // namespace ps
