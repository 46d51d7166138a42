// The ad page host: one full-screen page at a time on a canvas above every
// other, the banner strip on one just under it, both kept across scene
// loads. Its timing runs on real time, frame by frame, from a component
// of its own (AdPageDriver).
#pragma once

#include <memory>
#include <string>

#include "core/ad_page_host.h"
#include "core/component.h"
#include "core/object_ref.h"
#include "platform/adpages/game_freeze.h"
#include "platform/adpages/page_views.h"

namespace ps {

class Runtime;
class PageHost;

class AdPageDriver : public Component {
 public:
  PageHost* host = nullptr;
  void Update() override;
  void OnDestroy() override;
};

class PageHost final : public AdPageHost {
 public:
  // A card's close control shows after this much real time.
  static constexpr float kCardCloseDelay = 2.5f;
  // A video's length when the network names none that can be played.
  static constexpr float kDefaultVideoSeconds = 5;
  static constexpr float kLongestVideoSeconds = 600;

  explicit PageHost(Runtime& runtime);
  ~PageHost() override;

  bool ShowFullScreen(AdPageKind kind, const std::string& network, const std::string& unit,
                      float videoSeconds, AdPageCallbacks callbacks) override;
  bool FullScreenUp() const override { return page_ && driver_; }
  void ShowBanner(const std::string& unit, bool top) override;
  void HideBanner() override;
  bool BannerUp() const override { return driver_ && banner_; }

  // One frame of `realDelta` seconds; from the driver.
  void Tick(float realDelta);
  // The driver is going: the runtime is being torn down.
  void Detach();

 private:
  struct Page {
    AdPageKind kind;
    std::string network, unit;
    float seconds = 0;  // a video's length
    float elapsed = 0;
    bool openedSent = false;
    bool ranToEnd = false;  // a video played to its end
    AdPageCallbacks callbacks;
    FullScreenView view;
  };
  bool Ready();
  void Close(bool completed);
  void ShowCountdown(const Page& page);
  void DropPageWidgets();

  Runtime& rt_;
  bool made_ = false;
  ObjectRef driver_, pageCanvas_, bannerCanvas_, banner_;
  GameFreeze freeze_;
  std::unique_ptr<Page> page_;
};

}  // namespace ps
