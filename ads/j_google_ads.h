// The AdMob adapter: banner, interstitial, interstitial video and rewarded
// video on the AdMob SDK. Shows answer true only for a loaded ad; a show
// with nothing loaded starts one request (never a second while one runs)
// and answers false, so the controller tries the other network. Nothing
// reloads on its own: a closed interstitial is destroyed and the next show
// asks again. Without an SDK every show answers false. The SDK may raise
// its events on a thread of its own: every flag change, log line and the
// reward reach the main thread first.
#pragma once

#include <memory>
#include <string>

#include "ads/main_thread_hop.h"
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
  bool ShowRewardedVideoAsAd() override;
  bool isInterstitialAdLoading() const override { return interstitialLoading_; }
  bool isSkipVideoAdLoading() const override { return skipVideoLoading_; }
  bool isRewardedVideoLoading() const override { return rewardedLoading_; }
  std::string lastAnswer() const override { return answer_; }

  void LoadRewardedVideo() {}
  void InitializeInterstisial();
  void InitializeSkipVideo();
  void InitializeRewardedVideo();
  void RequestBanner();

 private:
  bool ShowRewarded(bool pays);
  using Slot = std::unique_ptr<AdMobInterstitial> JGoogleAds::*;
  // A fresh interstitial for `unitId` in `slot`, whose events keep `loading`.
  void Request(Slot slot, const std::string& unitId, bool& loading, std::string& error,
               int& serial);
  bool Show(AdMobInterstitial* ad, bool loading, const std::string& error,
            void (JGoogleAds::*request)());
  void RewardEarned();

  bool interstitialLoading_ = false;
  bool skipVideoLoading_ = false;
  bool rewardedLoading_ = false;
  bool rewardHandlersAttached_ = false;
  int showsToOpen_ = 0;     // videos shown whose opening has not come in yet
  bool rewardDue_ = false;  // the video opened last has not paid yet
  // The last failed load's message per format, for the trace.
  std::string interstitialError_, skipVideoError_, rewardedError_;
  std::string answer_;  // what the last show call found
  // Which request each slot holds: events of an older one count for nothing.
  int interstitialSerial_ = 0, skipVideoSerial_ = 0;
  MainThreadHop hop_;
};

}  // namespace ps
