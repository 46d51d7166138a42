#include "ads/j_google_ads.h"

#include "ads/j_ads.h"
#include "ads/j_video_ads.h"
#include "core/log.h"

namespace ps {

void JGoogleAds::Awake() {
  Publish(this);
  LinkAsCurrent();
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

// The flag is set before the request: an SDK may answer inside LoadAd.
std::unique_ptr<AdMobInterstitial> JGoogleAds::Request(const std::string& unitId, bool& loading) {
  std::unique_ptr<AdMobInterstitial> ad = sdk->CreateInterstitial(unitId);
  if (!ad) return nullptr;
  AdMobInterstitial* raw = ad.get();
  ad->OnAdLoaded.Add([&loading] { loading = false; });
  ad->OnAdFailedToLoad.Add([&loading](const std::string&) { loading = false; });
  // Destroyed, not reloaded: the next show finds it not loaded and asks again.
  ad->OnAdClosed.Add([raw, &loading] {
    try {
      raw->Destroy();
    } catch (...) {
    }
    loading = false;
  });
  loading = true;
  raw->LoadAd();
  return ad;
}

void JGoogleAds::InitializeInterstisial() {
  if (!sdk) return;
  interstitial = Request(interstitialUnitId, interstitialLoading_);
}

void JGoogleAds::InitializeSkipVideo() {
  if (!sdk) return;
  const std::string unit = JAds::instance ? JAds::instance->googleAndroidvideoId : "";
  interstitialSkipVideo = Request(unit, skipVideoLoading_);
}

bool JGoogleAds::Show(AdMobInterstitial* ad, bool loading, void (JGoogleAds::*request)()) {
  if (ad && ad->IsLoaded()) {
    ad->Show();
    return true;
  }
  if (!loading) (this->*request)();
  return false;
}

bool JGoogleAds::ShowInterstitialAd() {
  return Show(interstitial.get(), interstitialLoading_, &JGoogleAds::InitializeInterstisial);
}

bool JGoogleAds::ShowSkipVideo() {
  return Show(interstitialSkipVideo.get(), skipVideoLoading_, &JGoogleAds::InitializeSkipVideo);
}

void JGoogleAds::InitializeRewardedVideo() {
  if (!sdk) return;
  rewardBasedVideo = &sdk->RewardedVideo();
  // The object is the SDK's single one: handlers added on every request
  // would pay once per request for one video.
  if (!rewardHandlersAttached_) {
    rewardHandlersAttached_ = true;
    AdMobRewardedVideo& v = *rewardBasedVideo;
    v.OnAdLoaded.Add([this] {
      rewardedLoading_ = false;
      log::Debug("HandleRewardBasedVideoLoaded event received");
    });
    v.OnAdFailedToLoad.Add([this](const std::string& message) {
      rewardedLoading_ = false;
      log::Debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    });
    v.OnAdOpening.Add([] { log::Debug("HandleRewardBasedVideoOpened event received"); });
    v.OnAdStarted.Add([] { log::Debug("HandleRewardBasedVideoStarted event received"); });
    v.OnAdRewarded.Add([this] { RewardEarned(); });
    v.OnAdClosed.Add([] { log::Debug("HandleRewardBasedVideoClosed event received"); });
    v.OnAdLeavingApplication.Add(
        [] { log::Debug("HandleRewardBasedVideoLeftApplication event received"); });
  }
  rewardedLoading_ = true;
  rewardBasedVideo->LoadAd(rewardedUnitId);
}

// One payment per shown video, however often the SDK reports the reward.
void JGoogleAds::RewardEarned() {
  if (!rewardOwed_) return;
  rewardOwed_ = false;
  if (JVideoAds::instance) JVideoAds::instance->GiveSomeReward();
}

bool JGoogleAds::ShowRewardedVideoAd() {
  try {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
      rewardOwed_ = true;
      rewardBasedVideo->Show();
      return true;
    }
  } catch (...) {
    rewardOwed_ = false;
    return false;
  }
  if (!rewardedLoading_) InitializeRewardedVideo();
  return false;
}

void JGoogleAds::RequestBanner() {
  if (!sdk) return;
  if (JAds::instance) bannerId = JAds::instance->googleAndroidBannerId;
  bannerView = sdk->CreateBanner(bannerId, AdPosition::kTop);
  if (!bannerView) return;
  AdMobBanner& b = *bannerView;
  b.OnAdLoaded.Add([] { log::Debug("HandleAdLoaded event received"); });
  b.OnAdFailedToLoad.Add([](const std::string& message) {
    log::Debug("HandleFailedToReceiveAd event received with message: " + message);
  });
  b.OnAdOpening.Add([] { log::Debug("HandleAdOpened event received"); });
  b.OnAdClosed.Add([] { log::Debug("HandleAdClosed event received"); });
  b.OnAdLeavingApplication.Add([] { log::Debug("HandleAdLeavingApplication event received"); });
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
