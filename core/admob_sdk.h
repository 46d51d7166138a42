// The AdMob SDK as its adapter uses it: start with an application id,
// create an interstitial or a banner for a unit id, request, query loaded,
// show, hide, destroy, and the single rewarded-video object. Any operation
// may throw; the adapter decides which errors it ignores. A Show that
// cannot put its ad up (another ad is up) throws and keeps the ad loaded.
#pragma once

#include <memory>
#include <string>

#include "core/sdk_event.h"

namespace ps {

// One full-screen ad for one unit id; after Destroy it is not used again.
class AdMobInterstitial {
 public:
  virtual ~AdMobInterstitial() = default;
  virtual void LoadAd() = 0;  // a default request, no targeting
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const std::string&> OnAdFailedToLoad;  // the SDK's message
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<> OnAdLeavingApplication;
};

enum class AdPosition { kTop, kBottom };

class AdMobBanner {
 public:
  virtual ~AdMobBanner() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const std::string&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<> OnAdLeavingApplication;
};

// The network's one rewarded-video object: it lives as long as the SDK and
// is requested again for every video.
class AdMobRewardedVideo {
 public:
  virtual ~AdMobRewardedVideo() = default;
  virtual void LoadAd(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const std::string&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdStarted;
  SdkEvent<> OnAdRewarded;  // watched to the end
  SdkEvent<> OnAdClosed;
  SdkEvent<> OnAdLeavingApplication;
};

class AdMobSdk {
 public:
  virtual ~AdMobSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<AdMobInterstitial> CreateInterstitial(const std::string& unitId) = 0;
  // A banner of the network's standard size.
  virtual std::unique_ptr<AdMobBanner> CreateBanner(const std::string& unitId,
                                                    AdPosition position) = 0;
  virtual AdMobRewardedVideo& RewardedVideo() = 0;
};

}  // namespace ps
