// The game's own test ad networks, standing in for the AdMob and second
// video network SDKs where none exists: ads load after a delay and fill or
// not as the profile says, and show as pages over the game. Stop them
// before the adapters that listen to them go away.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/ad_page_host.h"
#include "core/admob_sdk.h"
#include "core/video_ad_sdk.h"
#include "platform/adsim/ad_profile.h"

namespace ps {

class Runtime;
class SimAdMob;
class SimVideoAds;

class TestAdNetworks {
 public:
  // The networks the profile leaves on; `interstitialVideoUnits` tells
  // AdMob's interstitial videos from its cards.
  TestAdNetworks(Runtime& runtime, AdPageHost& pages, const AdProfile& profile,
                 std::set<std::string> interstitialVideoUnits);
  ~TestAdNetworks();

  AdMobSdk* admob();       // null when switched off
  VideoAdSdk* videoAds();  // null when switched off
  // Nothing more is raised after this.
  void Stop();
  // Neither network has an event waiting to be raised or being raised.
  bool Idle() const;
  // Waits (a short while at most) until both are idle: a frame that waits
  // so has what it set off raised before the next frame starts, and a run
  // hears its ads at the same frames every time.
  void Settle() const;

 private:
  std::unique_ptr<SimAdMob> admob_;
  std::unique_ptr<SimVideoAds> video_;
};

}  // namespace ps
