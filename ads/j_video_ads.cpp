#include "ads/j_video_ads.h"

#include <memory>
#include <utility>

#include "ads/j_ads.h"
#include "ads/j_all_calls.h"
#include "core/random.h"
#include "data/scene_links.h"

namespace ps {

void JVideoAds::Awake() {
  Publish(this);
  LinkAsCurrent();
}

void JVideoAds::Initialize() {
  if (JAds::instance) gameId = JAds::instance->videoAdsAndroidId;
  if (sdk && sdk->IsSupported()) {
    initialized_ = true;
    sdk->Initialize(gameId);
  }
}

bool JVideoAds::isReadyAds() const { return initialized_ && sdk && sdk->IsReady(); }

bool JVideoAds::ShowPlacement(const char* placement) {
  if (!initialized_) {
    Initialize();
    return false;
  }
  if (!sdk->IsReady(placement)) return false;
  sdk->Show(placement, [](ShowResult) {});
  return true;
}

bool JVideoAds::ShowInterstialAd() { return ShowPlacement("display"); }
bool JVideoAds::ShowInterstialVideoAd() { return ShowPlacement("video"); }

bool JVideoAds::GiveRewardsByVideo() {
  if (!initialized_) Initialize();
  if (isReadyAds()) {
    // One result per show: a result reported twice pays once.
    auto heard = std::make_shared<bool>(false);
    sdk->Show(zoneId, [this, heard](ShowResult r) {
      if (std::exchange(*heard, true)) return;
      HandleShowResults(r);
    });
    return true;
  }
  if (JAllCalls::instance) JAllCalls::instance->ShowRewardedAdGoolge();
  return false;
}

bool JVideoAds::ShowAds() {
  if (!initialized_) {
    Initialize();
    return false;
  }
  if (isReadyAds()) {
    sdk->Show(zoneId, [this](ShowResult r) { HandleShowResultsJustAds(r); });
    return true;
  }
  if (JAllCalls::instance) JAllCalls::instance->ShowDirectAds();
  return false;
}

void JVideoAds::HandleShowResults(ShowResult result) {
  if (result == ShowResult::kFinished) GiveSomeReward();
}

void JVideoAds::GiveSomeReward() {
  if (MenuLink::current) MenuLink::current->OnCallBackVideo();
  if (LevelLink::current) LevelLink::current->OnCallBackVideo();
}

void JVideoAds::ShowAd(const std::string&, float xval, float yval) {
  StartRoutine(Wait(random::Range(xval, yval)));
}

Routine JVideoAds::Wait(float seconds) { co_await WaitSeconds(seconds); }

}  // namespace ps
