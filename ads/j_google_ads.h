// The AdMob adapter: banner, interstitial, interstitial video and rewarded
// video on the AdMob SDK. Shows answer true only for a loaded ad; a show
// with nothing loaded starts one request (never a second while one runs)
// and answers false, so the controller tries the other network. Nothing
// reloads on its own: a closed interstitial is destroyed and the next show
// asks again. Without an SDK every show answers false.
#pragma once

#include <memory>
#include <string>

#include "core/ad_network.h"
#include "core/admob_sdk.h"
#include "core/component.h"
#include "core/published.h"

namespace ps {

class JGoogleAds : public Component, public Published<JGoogleAds>, public AdMobNetwork {
 public:
  AdMobSdk* sdk = nullptr;  // wired by the hub; none on this platform yet

  std::string appId;
  std::string bannerId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::unique_ptr<AdMobBanner> bannerView;
  std::unique_ptr<AdMobInterstitial> interstitial;
  std::unique_ptr<AdMobInterstitial> interstitialSkipVideo;
  AdMobRewardedVideo* rewardBasedVideo = nullptr;

  void Awake() override;

  bool HasSdk() const override { return sdk != nullptr; }
  void InitializeAll() override;
  void CreateBanner() override {}
  void ShowBanner() override;
  void HideBanner() override;
  bool ShowInterstitialAd() override;
  bool ShowSkipVideo() override;
  bool ShowRewardedVideoAd() override;
  bool isInterstitialAdLoading() const override { return interstitialLoading_; }
  bool isSkipVideoAdLoading() const override { return skipVideoLoading_; }
  bool isRewardedVideoLoading() const override { return rewardedLoading_; }

  void LoadRewardedVideo() {}
  void InitializeInterstisial();
  void InitializeSkipVideo();
  void InitializeRewardedVideo();
  void RequestBanner();

 private:
  // A fresh interstitial for `unitId` whose events keep `loading` true.
  std::unique_ptr<AdMobInterstitial> Request(const std::string& unitId, bool& loading);
  bool Show(AdMobInterstitial* ad, bool loading, void (JGoogleAds::*request)());
  void RewardEarned();

  bool interstitialLoading_ = false;
  bool skipVideoLoading_ = false;
  bool rewardedLoading_ = false;
  bool rewardHandlersAttached_ = false;
  bool rewardOwed_ = false;  // a shown video has not paid yet
};

}  // namespace ps
