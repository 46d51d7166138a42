#include "ads/j_google_ads.h"

#include <exception>

#include "ads/j_ads.h"
#include "ads/j_video_ads.h"
#include "core/log.h"
#include "core/runtime.h"

namespace ps {
namespace {

std::string WithError(const char* answer, const std::string& error) {
  return error.empty() ? answer : std::string(answer) + ": last load failed: " + error;
}

}  // namespace

void JGoogleAds::Awake() {
  Publish(this);
  LinkAsCurrent();
  hop_.Attach(runtime().mainThread());
}

void JGoogleAds::InitializeAll() {
  if (JAds::instance) {
    appId = JAds::instance->googleAndroidAppId;
    interstitialUnitId = JAds::instance->googleAndroidInterestitialId;
    rewardedUnitId = JAds::instance->googleAndroidRewardedVideoId;
  }
  if (sdk) sdk->Initialize(appId);
  // The interstitial video loads on its first show only.
  InitializeInterstisial();
  InitializeRewardedVideo();
}

// The flag is set before the request: an SDK may answer inside LoadAd. The
// events reach the main thread later, when a newer request may hold the
// slot: they count only for the ad still in it.
void JGoogleAds::Request(Slot slot, const std::string& unitId, bool& loading, std::string& error,
                         int& serial) {
  this->*slot = sdk->CreateInterstitial(unitId);
  if (!(this->*slot)) return;
  AdMobInterstitial* raw = (this->*slot).get();
  const MainThreadHop::Handle hop = hop_.handle();
  auto current = [&serial, id = ++serial] { return serial == id; };
  raw->OnAdLoaded.Add([hop, current, &loading, &error] {
    hop([current, &loading, &error] {
      if (!current()) return;
      loading = false;
      error.clear();
    });
  });
  raw->OnAdFailedToLoad.Add([hop, current, &loading, &error](const std::string& message) {
    hop([current, &loading, &error, message] {
      if (!current()) return;
      loading = false;
      error = message;
    });
  });
  // Destroyed, not reloaded: the next show finds it not loaded and asks again.
  raw->OnAdClosed.Add([hop, current, raw, &loading] {
    hop([current, raw, &loading] {
      if (!current()) return;
      try {
        raw->Destroy();
      } catch (...) {
      }
      loading = false;
    });
  });
  loading = true;
  raw->LoadAd();
}

void JGoogleAds::InitializeInterstisial() {
  if (!sdk) return;
  Request(&JGoogleAds::interstitial, interstitialUnitId, interstitialLoading_, interstitialError_,
          interstitialSerial_);
}

void JGoogleAds::InitializeSkipVideo() {
  if (!sdk) return;
  const std::string unit = JAds::instance ? JAds::instance->googleAndroidvideoId : "";
  Request(&JGoogleAds::interstitialSkipVideo, unit, skipVideoLoading_, skipVideoError_,
          skipVideoSerial_);
}

bool JGoogleAds::Show(AdMobInterstitial* ad, bool loading, const std::string& error,
                      void (JGoogleAds::*request)()) {
  if (!sdk) {
    answer_ = "noSdk";
    return false;
  }
  if (ad && ad->IsLoaded()) {
    // Refused (another ad is up): the ad stays loaded for a later show.
    try {
      ad->Show();
    } catch (const std::exception& e) {
      answer_ = std::string("failed: ") + e.what();
      return false;
    }
    answer_ = "shown";
    return true;
  }
  answer_ = WithError(loading ? "loading" : "requested", error);
  if (!loading) (this->*request)();
  return false;
}

bool JGoogleAds::ShowInterstitialAd() {
  return Show(interstitial.get(), interstitialLoading_, interstitialError_,
              &JGoogleAds::InitializeInterstisial);
}

bool JGoogleAds::ShowSkipVideo() {
  return Show(interstitialSkipVideo.get(), skipVideoLoading_, skipVideoError_,
              &JGoogleAds::InitializeSkipVideo);
}

void JGoogleAds::InitializeRewardedVideo() {
  if (!sdk) return;
  rewardBasedVideo = &sdk->RewardedVideo();
  // The object is the SDK's single one: handlers added on every request
  // would pay once per request for one video.
  if (!rewardHandlersAttached_) {
    rewardHandlersAttached_ = true;
    AdMobRewardedVideo& v = *rewardBasedVideo;
    const MainThreadHop::Handle hop = hop_.handle();
    v.OnAdLoaded.Add([this, hop] {
      hop([this] {
        rewardedLoading_ = false;
        rewardedError_.clear();
        log::Debug("HandleRewardBasedVideoLoaded event received");
      });
    });
    v.OnAdFailedToLoad.Add([this, hop](const std::string& message) {
      hop([this, message] {
        rewardedLoading_ = false;
        rewardedError_ = message;
        log::Debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
      });
    });
    auto logged = [hop](const char* line) {
      return [hop, line] { hop([line] { log::Debug(line); }); };
    };
    v.OnAdOpening.Add([this, hop] {
      hop([this] {
        // This video's reward may come from here on, until the next opens.
        rewardDue_ = showsToOpen_ > 0;
        if (rewardDue_) --showsToOpen_;
        log::Debug("HandleRewardBasedVideoOpened event received");
      });
    });
    v.OnAdStarted.Add(logged("HandleRewardBasedVideoStarted event received"));
    v.OnAdRewarded.Add([this, hop] { hop([this] { RewardEarned(); }); });
    v.OnAdClosed.Add(logged("HandleRewardBasedVideoClosed event received"));
    v.OnAdLeavingApplication.Add(logged("HandleRewardBasedVideoLeftApplication event received"));
  }
  rewardedLoading_ = true;
  rewardBasedVideo->LoadAd(rewardedUnitId);
}

// One payment per video this adapter showed, however often the SDK
// reports the reward. The events keep the SDK's order, so a late reward
// still meets its own video's opening, not the next one's.
void JGoogleAds::RewardEarned() {
  if (!rewardDue_) return;
  rewardDue_ = false;
  if (JVideoAds::instance) JVideoAds::instance->GiveSomeReward();
}

bool JGoogleAds::ShowRewardedVideoAd() { return ShowRewarded(true); }
bool JGoogleAds::ShowRewardedVideoAsAd() { return ShowRewarded(false); }

// A show that does not pay leaves nothing owed: its opening finds no
// show to pay and its reward goes nowhere.
bool JGoogleAds::ShowRewarded(bool pays) {
  if (!sdk) {
    answer_ = "noSdk";
    return false;
  }
  bool owed = false;
  try {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
      answer_ = "shown";
      if (pays) {
        ++showsToOpen_;
        owed = true;
      }
      rewardBasedVideo->Show();
      return true;
    }
  } catch (const std::exception& e) {
    if (owed) --showsToOpen_;  // a show that failed is owed nothing
    answer_ = std::string("failed: ") + e.what();
    return false;
  } catch (...) {
    if (owed) --showsToOpen_;
    answer_ = "failed";
    return false;
  }
  answer_ = WithError(rewardedLoading_ ? "loading" : "requested", rewardedError_);
  if (!rewardedLoading_) InitializeRewardedVideo();
  return false;
}

void JGoogleAds::RequestBanner() {
  if (!sdk) return;
  if (JAds::instance) bannerId = JAds::instance->googleAndroidBannerId;
  bannerView = sdk->CreateBanner(bannerId, AdPosition::kTop);
  if (!bannerView) return;
  AdMobBanner& b = *bannerView;
  const MainThreadHop::Handle hop = hop_.handle();
  auto logged = [hop](const char* line) {
    return [hop, line] { hop([line] { log::Debug(line); }); };
  };
  b.OnAdLoaded.Add(logged("HandleAdLoaded event received"));
  b.OnAdFailedToLoad.Add([hop](const std::string& message) {
    hop([message] {
      log::Debug("HandleFailedToReceiveAd event received with message: " + message);
    });
  });
  b.OnAdOpening.Add(logged("HandleAdOpened event received"));
  b.OnAdClosed.Add(logged("HandleAdClosed event received"));
  b.OnAdLeavingApplication.Add(logged("HandleAdLeavingApplication event received"));
  b.LoadAd();
}

void JGoogleAds::ShowBanner() {
  if (bannerView)
    bannerView->Show();
  else
    RequestBanner();
}

void JGoogleAds::HideBanner() {
  if (!bannerView) return;
  try {
    bannerView->Hide();
  } catch (...) {
  }
}

}  // namespace ps
