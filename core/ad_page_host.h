// Where a test ad network shows its ads: full-screen pages drawn over the
// game and a banner strip. The host draws them and runs their timing on
// the main thread; the network hears how each ended through the callbacks
// (also on the main thread) and raises its own events from there. While a
// full-screen page is up the game below stands still and loses the focus.
#pragma once

#include <functional>
#include <string>

namespace ps {

enum class AdPageKind {
  kInterstitial,       // a card; its close control comes after a short wait
  kInterstitialVideo,  // counts down, then offers close
  kRewardedVideo,      // counts down, then offers close; can be closed early
};

struct AdPageCallbacks {
  std::function<void()> opened;                // the page is up
  std::function<void()> completed;             // a video ran to its end
  std::function<void(bool completed)> closed;  // the player closed it
};

class AdPageHost {
 public:
  virtual ~AdPageHost() = default;
  // `network` and `unit` name the ad on the page. Returns false (and calls
  // nothing) when a full-screen page is already up.
  virtual bool ShowFullScreen(AdPageKind kind, const std::string& network, const std::string& unit,
                              float videoSeconds, AdPageCallbacks callbacks) = 0;
  virtual bool FullScreenUp() const = 0;
  // The banner strip across the top or the bottom of the screen.
  virtual void ShowBanner(const std::string& unit, bool top) = 0;
  virtual void HideBanner() = 0;
  virtual bool BannerUp() const = 0;
};

}  // namespace ps
