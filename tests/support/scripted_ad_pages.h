// The ad page host as a scripted double: a page goes up when a network
// asks and ends on the test's word, watched to the end or closed early.
// Like the real host it runs on the main thread and takes one full-screen
// page at a time.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ad_page_host.h"

namespace ps::testing {

class ScriptedAdPages : public AdPageHost {
 public:
  struct Page {
    AdPageKind kind;
    std::string network, unit;
    float videoSeconds;
  };
  std::vector<Page> shown;  // every page put up, in order
  std::string banner;       // the unit on the strip; empty when none
  bool bannerTop = false;

  bool ShowFullScreen(AdPageKind kind, const std::string& network, const std::string& unit,
                      float videoSeconds, AdPageCallbacks callbacks) override {
    if (up_) return false;
    shown.push_back({kind, network, unit, videoSeconds});
    up_ = std::move(callbacks);
    if (up_->opened) up_->opened();
    return true;
  }
  bool FullScreenUp() const override { return up_.has_value(); }
  void ShowBanner(const std::string& unit, bool top) override {
    banner = unit;
    bannerTop = top;
  }
  void HideBanner() override { banner.clear(); }
  bool BannerUp() const override { return !banner.empty(); }

  // The page's video runs to its end and the player closes it.
  void WatchAndClose() {
    if (!up_) return;
    if (up_->completed) up_->completed();
    Close(true);
  }
  // The player closes the page before its video ends.
  void CloseEarly() { Close(false); }

 private:
  void Close(bool completed) {
    AdPageCallbacks c = std::move(*up_);
    up_.reset();
    if (c.closed) c.closed(completed);
  }
  std::optional<AdPageCallbacks> up_;
};

}  // namespace ps::testing
