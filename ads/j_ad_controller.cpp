#include "ads/j_ad_controller.h"

#include "core/log.h"

namespace ps {

// Nothing publishes this object until the ad controller arrives.
void JAdController::ShowBanner() {}
void JAdController::HideBanner() {}
void JAdController::GiveRewards() { log::Debug("reward video requested"); }
void JAdController::ShowAd(const std::string& page) { log::Debug("ad page " + page); }

}  // namespace ps
