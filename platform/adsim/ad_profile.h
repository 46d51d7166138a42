// How the test ad networks behave: per network and format, how often a
// request fills, how long it loads, how long a video runs, whether a
// rewarded video reports its reward before or after it closes, whether the
// close is reported at all, and the message a failed load carries. The
// defaults fill everything after a short load.
#pragma once

#include <string>

namespace ps {

struct AdFormatProfile {
  float fill = 1;          // chance a request fills, 0..1
  float loadSeconds = 1;   // real seconds from request to answer
  float videoSeconds = 0;  // the page's countdown; 0: the page's own wait
  bool rewardAfterClose = false;
  bool reportsClose = true;  // false: the close never reaches the adapter
  std::string error = "No fill";
};

struct AdMobProfile {
  bool enabled = true;
  AdFormatProfile interstitial{.videoSeconds = 0};
  AdFormatProfile interstitialVideo{.videoSeconds = 5};
  AdFormatProfile rewardedVideo{.videoSeconds = 15};
  AdFormatProfile banner;
};

struct VideoNetworkProfile {
  bool enabled = true;
  AdFormatProfile display{.videoSeconds = 0};
  AdFormatProfile video{.videoSeconds = 5};
  AdFormatProfile rewardedVideo{.videoSeconds = 15};
  // A placement that did not fill asks again after this long.
  float retrySeconds = 5;
};

struct AdProfile {
  AdMobProfile admob;
  VideoNetworkProfile video;
};

// `text` as a profile, or the defaults with `error` set.
AdProfile ParseAdProfile(const std::string& text, std::string* error);

// The file's profile; a file that cannot be read or used gives the
// defaults and one log line saying why.
AdProfile LoadAdProfile(const std::string& path);

}  // namespace ps
