// The second video ad network's adapter: interstitial placements "display"
// and "video", and the rewarded placement, whose video watched to the end
// calls the loaded scene controllers back. A show answers true only when
// this network showed something; the rewarded request falls back to AdMob's
// rewarded video and the plain one to the controller's direct ad. Without
// an SDK the network never starts and nothing is shown. A show's result
// may come on the SDK's own thread; it is handled on the main thread.
#pragma once

#include <string>

#include "ads/main_thread_hop.h"
#include "core/ad_network.h"
#include "core/component.h"
#include "core/published.h"
#include "core/routine.h"
#include "core/video_ad_sdk.h"

namespace ps {

class JVideoAds : public Component, public Published<JVideoAds>, public VideoAdNetwork {
 public:
  VideoAdSdk* sdk = nullptr;  // wired by the hub; none on this platform yet

  std::string gameId;
  std::string zoneId = "rewardedVideo";

  void Awake() override;

  bool HasSdk() const override { return sdk != nullptr; }
  void Initialize() override;
  bool isInitialized() const override { return initialized_; }
  bool isReadyAds() const;
  bool ShowInterstialAd() override;
  bool ShowInterstialVideoAd() override;
  // The crash continue and the "ivr" rotation call this one.
  bool GiveRewards() override { return GiveRewardsByVideo(); }
  bool GiveRewardsByVideo();
  bool ShowAds() override;
  bool ShowRewardedAsAd() override;
  std::string lastAnswer() const override { return answer_; }
  void HandleShowResults(ShowResult result);
  void HandleShowResultsJustAds(ShowResult) {}
  // The reward callback of a video watched to the end.
  void GiveSomeReward();
  // Waits a random time in [xval, yval] s and then does nothing.
  void ShowAd(const std::string& at, float xval, float yval);

 private:
  bool ShowPlacement(const char* placement);
  Routine Wait(float seconds);

  // `handle` runs once on the main thread for the show's first result.
  // False when the SDK refused the show at once.
  bool ShowWith(const std::string& placement, void (JVideoAds::*handle)(ShowResult));

  bool initialized_ = false;
  std::string answer_;
  MainThreadHop hop_;
};

}  // namespace ps
