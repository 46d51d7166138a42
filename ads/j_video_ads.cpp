/*
 * Every show call takes one path: start the network if needed, check that a video is ready, note
 * the outcome in answer_ and give the placement to ShowWith. The SDK's result then goes through
 * hop_ to the main thread and on to the handler chosen for that show; of the two, only
 * HandleShowResults can lead to a reward. Awake has to run before a show, since until hop_ is
 * attached a result is handled on whatever thread raised it.
 */
#include "ads/j_video_ads.h"

#include <atomic>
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

// Without a supported SDK initialized_ stays false, so the next show call tries again.
void JVideoAds::Initialize() {
  if (JAds::instance) gameId = JAds::instance->videoAdsAndroidId;
  if (sdk && sdk->IsSupported()) {
    initialized_ = true;
    sdk->Initialize(gameId);
  }
}

bool JVideoAds::isReadyAds() const { return initialized_ && sdk && sdk->IsReady(); }

// One result per show: a result reported twice counts once. A failure
// heard before Show returns is a show that never started.
bool JVideoAds::ShowWith(const std::string& placement, void (JVideoAds::*handle)(ShowResult)) {
  // The flags are shared because the callback outlives this call. `starting` and `refused` are
  // atomic as the SDK's thread may use them while this one does; `heard` is touched only inside
  // the hopped call.
  auto heard = std::make_shared<bool>(false);
  auto starting = std::make_shared<std::atomic<bool>>(true);
  auto refused = std::make_shared<std::atomic<bool>>(false);
  const MainThreadHop::Handle hop = hop_.handle();
  sdk->Show(placement, [this, hop, heard, handle, starting, refused](ShowResult r) {
    if (r == ShowResult::kFailed && *starting) *refused = true;
    hop([this, heard, handle, r] {
      if (std::exchange(*heard, true)) return;
      (this->*handle)(r);
    });
  });
  *starting = false;
  // The callers write "shown" before the SDK is asked, so a refusal has to overwrite it here.
  if (*refused) answer_ = "failed";
  return !*refused;
}

// The call that starts the network shows nothing itself: it answers false with "starting", and a
// later call can show. Past that check sdk is used without a null test, so it must stay wired once
// initialized_ is true.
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
  return ShowWith(placement, &JVideoAds::HandleShowResultsJustAds);
}

bool JVideoAds::ShowInterstialAd() { return ShowPlacement("display"); }
bool JVideoAds::ShowInterstialVideoAd() { return ShowPlacement("video"); }

bool JVideoAds::GiveRewardsByVideo() {
  if (!initialized_) Initialize();
  // Refused, another ad is up: a fallback would only meet it too.
  if (isReadyAds()) {
    answer_ = "shown";
    return ShowWith(zoneId, &JVideoAds::HandleShowResults);
  }
  answer_ = !sdk || !initialized_ ? "noSdk" : "notReady";
  // The result stays false even if the fallback shows a video, as it speaks for this network only.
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
    return ShowWith(zoneId, &JVideoAds::HandleShowResultsJustAds);
  }
  answer_ = "notReady";
  if (JAllCalls::instance) JAllCalls::instance->ShowDirectAds();
  return false;
}

bool JVideoAds::ShowRewardedAsAd() {
  if (!initialized_) Initialize();
  if (isReadyAds()) {
    answer_ = "shown";
    return ShowWith(zoneId, &JVideoAds::HandleShowResultsJustAds);
  }
  answer_ = !sdk || !initialized_ ? "noSdk" : "notReady";
  return false;
}

void JVideoAds::HandleShowResults(ShowResult result) {
  if (result == ShowResult::kFinished) GiveSomeReward();
}

// JRewardVideoHandler calls this directly too, without the once-per-show guard of ShowWith. With
// both scene links set, both are called.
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
