// The two ad networks as the placement controller asks them: AdMob
// (banner, interstitial, interstitial video, rewarded video) and the second
// video network (placements "display", "video" and the rewarded one). Their
// adapters implement these and link themselves as `current`; without an
// adapter nothing is shown. A show answers true only when an ad was shown.
// An adapter without its SDK (a platform the SDK lacks) answers every show
// with false; `HasSdk` tells whether a reward video could come from it.
#pragma once

#include <string>

#include "core/published.h"

namespace ps {

class AdMobNetwork : public Linked<AdMobNetwork> {
 public:
  virtual ~AdMobNetwork() = default;
  virtual bool HasSdk() const = 0;
  virtual void InitializeAll() = 0;
  virtual void CreateBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Shows the loaded ad, or starts loading one (unless a load is under way).
  virtual bool ShowInterstitialAd() = 0;
  virtual bool ShowSkipVideo() = 0;
  virtual bool ShowRewardedVideoAd() = 0;
  // The rewarded video played as a plain ad: watching it pays nothing.
  virtual bool ShowRewardedVideoAsAd() = 0;
  // Load flags: a request for that format is under way.
  virtual bool isInterstitialAdLoading() const = 0;
  virtual bool isSkipVideoAdLoading() const = 0;
  virtual bool isRewardedVideoLoading() const = 0;
  // What the last show call found, for the trace: "shown", "loading" (a
  // request is under way), "requested" (one was sent now), "noSdk"; a
  // failed last load adds its message.
  virtual std::string lastAnswer() const { return {}; }

 protected:
  void LinkAsCurrent() { Link(this); }
};

class VideoAdNetwork : public Linked<VideoAdNetwork> {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual bool HasSdk() const = 0;
  virtual void Initialize() = 0;
  virtual bool isInitialized() const = 0;
  virtual bool ShowInterstialAd() = 0;       // placement "display"
  virtual bool ShowInterstialVideoAd() = 0;  // placement "video"
  // The rewarded placement; a video watched to the end calls the scenes back.
  virtual bool GiveRewards() = 0;
  // The rewarded placement played as a plain ad: finishing it grants nothing.
  virtual bool ShowAds() = 0;
  // The same without ShowAds' fallback to a direct ad.
  virtual bool ShowRewardedAsAd() = 0;
  // What the last show call found: "shown", "notReady", "starting" (the
  // call started the network), "noSdk".
  virtual std::string lastAnswer() const { return {}; }

 protected:
  void LinkAsCurrent() { Link(this); }
};

}  // namespace ps
