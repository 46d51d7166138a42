#include "ads/j_video_ads.h"

#include <memory>
#include <utility>

#include "ads/j_ads.h"
#include "ads/j_all_calls.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "data/scene_links.h"

namespace ps {

void JVideoAds::Awake() {
  Publish(this);
  LinkAsCurrent();
  hop_.Attach(runtime().mainThread());
}

void JVideoAds::Initialize() {
  if (JAds::instance) gameId = JAds::instance->videoAdsAndroidId;
  if (sdk && sdk->IsSupported()) {
    initialized_ = true;
    sdk->Initialize(gameId);
  }
}

bool JVideoAds::isReadyAds() const { return initialized_ && sdk && sdk->IsReady(); }

// One result per show: a result reported twice counts once.
void JVideoAds::ShowWith(const std::string& placement, void (JVideoAds::*handle)(ShowResult)) {
  auto heard = std::make_shared<bool>(false);
  const MainThreadHop::Handle hop = hop_.handle();
  sdk->Show(placement, [this, hop, heard, handle](ShowResult r) {
    hop([this, heard, handle, r] {
      if (std::exchange(*heard, true)) return;
      (this->*handle)(r);
    });
  });
}

bool JVideoAds::ShowPlacement(const char* placement) {
  if (!initialized_) {
    Initialize();
    answer_ = initialized_ ? "starting" : "noSdk";
    return false;
  }
  if (!sdk->IsReady(placement)) {
    answer_ = "notReady";
    return false;
  }
  answer_ = "shown";
  ShowWith(placement, &JVideoAds::HandleShowResultsJustAds);
  return true;
}

bool JVideoAds::ShowInterstialAd() { return ShowPlacement("display"); }
bool JVideoAds::ShowInterstialVideoAd() { return ShowPlacement("video"); }

bool JVideoAds::GiveRewardsByVideo() {
  if (!initialized_) Initialize();
  if (isReadyAds()) {
    answer_ = "shown";
    ShowWith(zoneId, &JVideoAds::HandleShowResults);
    return true;
  }
  answer_ = !sdk || !initialized_ ? "noSdk" : "notReady";
  if (JAllCalls::instance) JAllCalls::instance->ShowRewardedAdGoolge();
  return false;
}

bool JVideoAds::ShowAds() {
  if (!initialized_) {
    Initialize();
    answer_ = initialized_ ? "starting" : "noSdk";
    return false;
  }
  if (isReadyAds()) {
    answer_ = "shown";
    ShowWith(zoneId, &JVideoAds::HandleShowResultsJustAds);
    return true;
  }
  answer_ = "notReady";
  if (JAllCalls::instance) JAllCalls::instance->ShowDirectAds();
  return false;
}

void JVideoAds::HandleShowResults(ShowResult result) {
  if (result == ShowResult::kFinished) GiveSomeReward();
}

void JVideoAds::GiveSomeReward() {
  if (MenuLink::current) {
    trace::Emit("reward", {{"to", "Menu"}});
    MenuLink::current->OnCallBackVideo();
  }
  if (LevelLink::current) {
    trace::Emit("reward", {{"to", "GameManager"}});
    LevelLink::current->OnCallBackVideo();
  }
}

void JVideoAds::ShowAd(const std::string&, float xval, float yval) {
  StartRoutine(Wait(random::Range(xval, yval)));
}

Routine JVideoAds::Wait(float seconds) { co_await WaitSeconds(seconds); }

}  // namespace ps
