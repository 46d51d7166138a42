#include "platform/adsim/sim_video_ads.h"

#include <utility>

#include "core/log.h"
#include "platform/adsim/sim_admob.h"

namespace ps {

SimVideoAds::SimVideoAds(Runtime& runtime, AdPageHost& pages, VideoNetworkProfile profile)
    : pages_(pages), profile_(std::move(profile)), thread_(runtime) {
  placements_.emplace("display", Placement{&profile_.display, AdPageKind::kInterstitial});
  placements_.emplace("video", Placement{&profile_.video, AdPageKind::kInterstitialVideo});
  placements_.emplace("rewardedVideo",
                      Placement{&profile_.rewardedVideo, AdPageKind::kRewardedVideo});
}

SimVideoAds::~SimVideoAds() { thread_.Stop(); }

void SimVideoAds::Initialize(const std::string& gameId) {
  if (started_) return;
  started_ = true;
  log::Debug("Test video network started for " + gameId);
  for (auto& [name, p] : placements_) Load(name, p.profile->loadSeconds);
}

bool SimVideoAds::IsReady(const std::string& placement) const {
  const auto it = placements_.find(placement);
  return it != placements_.end() && it->second.ready;
}

// A placement that does not fill asks again later, as the network does.
void SimVideoAds::Load(const std::string& name, double delay) {
  Placement& p = placements_.at(name);
  if (p.loading || p.ready) return;
  p.loading = true;
  thread_.After(delay, [this, name, fill = DrawFill(*p.profile)] {
    Placement& q = placements_.at(name);
    q.loading = false;
    q.ready = fill;
    if (!fill) {
      log::Debug("Test video network: " + name + ": " + q.profile->error);
      Load(name, profile_.retrySeconds + q.profile->loadSeconds);
    }
  });
}

// One result per show: at the close, or for a rewarded video watched to
// the end as it ends when the profile reports the reward before the close.
// A profile without the close reports nothing for a show closed unheard.
void SimVideoAds::Show(const std::string& placement, std::function<void(ShowResult)> result) {
  const auto it = placements_.find(placement);
  auto report = [this](std::function<void(ShowResult)> r, ShowResult how) {
    if (r) thread_.Raise([r = std::move(r), how] { r(how); });
  };
  // A show that cannot start fails at once, on the caller's thread.
  if (!started_ || it == placements_.end() || !it->second.ready) {
    if (result) result(ShowResult::kFailed);
    return;
  }
  Placement& p = it->second;
  const AdFormatProfile& f = *p.profile;
  const bool rewarded = p.kind == AdPageKind::kRewardedVideo;
  auto pending = std::make_shared<std::function<void(ShowResult)>>(std::move(result));
  AdPageCallbacks page;
  page.completed = [this, alive = std::weak_ptr<bool>(alive_), pending, report, rewarded,
                    after = f.rewardAfterClose] {
    if (!alive.lock() || !rewarded || after) return;
    report(std::exchange(*pending, nullptr), ShowResult::kFinished);
  };
  page.closed = [this, alive = std::weak_ptr<bool>(alive_), pending, report, rewarded, placement,
                 reports = f.reportsClose, loadSeconds = f.loadSeconds](bool completed) {
    if (!alive.lock()) return;
    if (reports)
      report(std::exchange(*pending, nullptr),
             completed || !rewarded ? ShowResult::kFinished : ShowResult::kSkipped);
    Load(placement, loadSeconds);
  };
  p.ready = false;
  if (!pages_.ShowFullScreen(p.kind, "video", placement, f.videoSeconds, std::move(page))) {
    p.ready = true;
    if (auto r = std::exchange(*pending, nullptr)) r(ShowResult::kFailed);
  }
}

}  // namespace ps
