// The test second video network: placements "display", "video" and
// "rewardedVideo" (the default one), each loading by itself once the
// network starts and again after every show, as the profile times it. A
// show puts the page up through the AdPageHost and reports how it ended on
// the SDK's own thread: finished or skipped (closed early); a show that
// cannot start (another page is up) fails before Show returns.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ad_page_host.h"
#include "core/video_ad_sdk.h"
#include "platform/adsim/ad_profile.h"
#include "platform/adsim/sdk_thread.h"

namespace ps {

class Runtime;

class SimVideoAds : public VideoAdSdk {
 public:
  static constexpr const char* kDefaultPlacement = "rewardedVideo";

  SimVideoAds(Runtime& runtime, AdPageHost& pages, VideoNetworkProfile profile);
  ~SimVideoAds() override;

  bool IsSupported() const override { return profile_.enabled; }
  void Initialize(const std::string& gameId) override;
  bool IsReady() const override { return IsReady(kDefaultPlacement); }
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(ShowResult)> result) override;

  void Stop() { thread_.Stop(); }
  bool idle() const { return thread_.idle(); }

 private:
  struct Placement {
    const AdFormatProfile* profile;
    AdPageKind kind;
    bool ready = false, loading = false;
  };
  void Load(const std::string& name, double delay);

  AdPageHost& pages_;
  VideoNetworkProfile profile_;
  SdkThread thread_;
  std::map<std::string, Placement> placements_;
  bool started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ps
