// The second video ad network's SDK as its adapter uses it: placements by
// name ("display", "video", "rewardedVideo"), readiness per placement or for
// the default one, and a show that reports how it ended.
#pragma once

#include <functional>
#include <string>

namespace ps {

enum class ShowResult { kFinished, kSkipped, kFailed };

class VideoAdSdk {
 public:
  virtual ~VideoAdSdk() = default;
  virtual bool IsSupported() const = 0;  // the device can play this network's ads
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady() const = 0;  // the default placement
  virtual bool IsReady(const std::string& placement) const = 0;
  // `result` runs once when the ad ends; none for a show that ends unheard.
  // A show that cannot start (nothing ready, another ad up) reports
  // kFailed before Show returns.
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> result) = 0;
};

}  // namespace ps
