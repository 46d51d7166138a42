// The two ad networks as doubles: each links itself while alive, answers
// its shows from a readiness switch per kind, and records every call.
#pragma once

#include <string>
#include <vector>

#include "core/ad_network.h"

namespace ps::testing {

class FakeAdMob : public AdMobNetwork {
 public:
  FakeAdMob() { LinkAsCurrent(); }
  // All off at first, so a show fails until the test turns its kind on. Both rewarded shows share
  // rewardedReady; calls tells which of them was used.
  bool interstitialReady = false, skipVideoReady = false, rewardedReady = false;
  std::vector<std::string> calls;

  bool HasSdk() const override { return true; }
  void InitializeAll() override { calls.push_back("InitializeAll"); }
  void CreateBanner() override { calls.push_back("CreateBanner"); }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  bool ShowInterstitialAd() override { return Call("ShowInterstitialAd", interstitialReady); }
  bool ShowSkipVideo() override { return Call("ShowSkipVideo", skipVideoReady); }
  bool ShowRewardedVideoAd() override { return Call("ShowRewardedVideoAd", rewardedReady); }
  bool ShowRewardedVideoAsAd() override { return Call("ShowRewardedVideoAsAd", rewardedReady); }
  // Never loading, so a show that is not ready means there is no ad, not one on its way. These
  // queries leave no entry in calls.
  bool isInterstitialAdLoading() const override { return false; }
  bool isSkipVideoAdLoading() const override { return false; }
  bool isRewardedVideoLoading() const override { return false; }

 private:
  // Records the name before answering, so a refused show is in the list too and tests can check
  // the order in which networks were tried.
  bool Call(const char* name, bool ready) {
    calls.push_back(name);
    return ready;
  }
};

class FakeVideoNetwork : public VideoAdNetwork {
 public:
  FakeVideoNetwork() { LinkAsCurrent(); }
  bool displayReady = false, videoReady = false, rewardedReady = false;
  // Can be turned off to act as a build without this SDK; the AdMob double always has its own.
  bool hasSdk = true;
  std::vector<std::string> calls;

  bool HasSdk() const override { return hasSdk; }
  void Initialize() override { calls.push_back("Initialize"); }
  // True even before Initialize is called, so shows need no set-up first.
  bool isInitialized() const override { return true; }
  bool ShowInterstialAd() override { return Call("ShowInterstialAd", displayReady); }
  bool ShowInterstialVideoAd() override { return Call("ShowInterstialVideoAd", videoReady); }
  // The three rewarded shows answer from the same switch.
  bool GiveRewards() override { return Call("GiveRewards", rewardedReady); }
  bool ShowAds() override { return Call("ShowAds", rewardedReady); }
  bool ShowRewardedAsAd() override { return Call("ShowRewardedAsAd", rewardedReady); }

 private:
  bool Call(const char* name, bool ready) {
    calls.push_back(name);
    return ready;
  }
};

}  // namespace ps::testing
