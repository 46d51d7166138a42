// The minimum-interval rule of the ad codes: which ad a code asks the
// networks for at a given game-clock second, and the marks it moves. Plain
// data, so the placement controller and the linter's preview share it.
#pragma once

#include <string_view>

#include "ads/ads_data.h"

namespace ps {

// What the networks are asked for, in the order they are tried.
enum class AdShow {
  kNothing,
  kInterstitialElseDisplay,     // AdMob interstitial, else the second network's "display"
  kInterstitialOnly,            // AdMob interstitial
  kDisplayElseInterstitial,     // second network "display", else AdMob interstitial
  kVideoElseInterstitialVideo,  // second network "video", else AdMob interstitial video
  kRewardedAsPlainAd,           // the second network's rewarded placement as a plain ad
  kInterstitialVideoElseVideo,  // AdMob interstitial video, else second network "video"
  kRewardedVideo,               // the rewarded placement, else AdMob's rewarded video
  kBanner,                      // the banner, when its switch is on
  kDirect,                      // second network "display", else AdMob interstitial
  kLoading,                     // AdMob interstitial, else "display", unless "OFF"
  kRewardedGoogle,              // AdMob rewarded video, when videos are on
};

const char* Describe(AdShow show);

// The controller's marks: game-clock seconds of the last ad by code family.
struct AdMarks {
  float previousTime = 0;   // "ad" and "c"; set when the configuration arrives
  float previousTimec = 0;  // "c"
  float previousTimeu = 0;  // "mv", "u", "ui", "ivr"
  int currentIVRCount = 1;  // step of the "ivr" rotation, 1 to 3
  float currentTime = 0;    // seconds still to wait, as last worked out
};

struct AdStep {
  AdShow show = AdShow::kNothing;
  bool interval = false;  // the code has a minimum interval
  bool due = true;        // false: the interval has not passed, nothing is shown
};

// Runs `code` at second `now`. When due, the code's mark is set to `now`
// whether or not a network then has an ad. A text that names no code shows
// nothing and changes nothing.
AdStep RunAdCode(std::string_view code, const Adstiming& timing, AdMarks& marks, float now);

}  // namespace ps
