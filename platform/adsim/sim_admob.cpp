/*
 * Plays the part of the AdMob SDK on top of AdPageHost. A load draws its outcome at once, waits on
 * SdkThread::After, updates the ad's state on the main thread and then raises the result on the
 * SDK's thread; a show hands the page host callbacks that raise events the same way. Interstitials
 * and banners are entered in live maps under a serial and looked up there for each event, so a
 * late one for a deleted ad vanishes.
 */
#include "platform/adsim/sim_admob.h"

#include <stdexcept>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/runtime.h"

namespace ps {
namespace {

constexpr const char* kPageUp = "another ad is showing";

}  // namespace

// 1 and 0 are certain and use up no random number; 0.3 fills when the drawn value is below 0.3.
bool DrawFill(const AdFormatProfile& format) {
  if (format.fill >= 1) return true;
  if (format.fill <= 0) return false;
  return random::Value() < format.fill;
}

SimAdMob::SimAdMob(Runtime& runtime, AdPageHost& pages, AdMobProfile profile,
                   std::set<std::string> videoUnits)
    : pages_(pages),
      profile_(std::move(profile)),
      videoUnits_(std::move(videoUnits)),
      thread_(runtime) {}

// The thread first: it may be raising through the ads this tears down.
SimAdMob::~SimAdMob() { thread_.Stop(); }

void SimAdMob::Initialize(const std::string& appId) {
  log::Debug("Test AdMob started for " + appId);
}

std::unique_ptr<AdMobInterstitial> SimAdMob::CreateInterstitial(const std::string& unitId) {
  // The unit alone decides between card and video. Serials come from one counter, so two ads of
  // the same unit stay apart.
  return std::make_unique<SimInterstitial>(*this, unitId, videoUnits_.contains(unitId),
                                           nextSerial_++);
}

std::unique_ptr<AdMobBanner> SimAdMob::CreateBanner(const std::string& unitId,
                                                    AdPosition position) {
  return std::make_unique<SimBanner>(*this, unitId, position == AdPosition::kTop, nextSerial_++);
}

template <class Ad, class Base>
void SimAdMob::Raise(std::map<int, Ad*>& live, int serial, std::function<void(Base&)> event) {
  // The lookup is made when the event runs, not when it is queued. The lock is held through the
  // event, so an ad's destructor on another thread waits for the listeners to finish, and later
  // events find nothing.
  thread_.Raise([this, &live, serial, event = std::move(event)] {
    std::lock_guard lock(liveMutex_);
    const auto it = live.find(serial);
    if (it != live.end()) event(*it->second);
  });
}

// The lock is released on return, so the pointer is good only while no ad is destroyed; the
// callers are waits, which run on the main thread.
template <class Ad>
Ad* SimAdMob::Find(std::map<int, Ad*>& live, int serial) {
  std::lock_guard lock(liveMutex_);
  const auto it = live.find(serial);
  return it == live.end() ? nullptr : it->second;
}

void SimAdMob::RaiseOn(int serial, std::function<void(AdMobInterstitial&)> event) {
  Raise(live_, serial, std::move(event));
}

void SimAdMob::RaiseOnBanner(int serial, std::function<void(AdMobBanner&)> event) {
  Raise(liveBanners_, serial, std::move(event));
}

// --- interstitials

SimInterstitial::SimInterstitial(SimAdMob& sdk, std::string unit, bool video, int serial)
    : sdk_(sdk), unit_(std::move(unit)), video_(video), serial_(serial) {
  std::lock_guard lock(sdk_.liveMutex_);
  sdk_.live_[serial_] = this;
}

SimInterstitial::~SimInterstitial() {
  std::lock_guard lock(sdk_.liveMutex_);
  sdk_.live_.erase(serial_);
}

const AdFormatProfile& SimInterstitial::Profile() const {
  return video_ ? sdk_.profile().interstitialVideo : sdk_.profile().interstitial;
}

void SimInterstitial::LoadAd() {
  if (destroyed_ || loading_) return;
  loading_ = true;
  loaded_ = false;
  const AdFormatProfile& f = Profile();
  SimAdMob& sdk = sdk_;
  // Captures the serial and not `this`, as the ad may be deleted before the wait is over; Find
  // then gives null. The state is set before the event is raised, so a listener finds it up to
  // date.
  sdk.thread().After(f.loadSeconds, [&sdk, serial = serial_, fill = DrawFill(f), error = f.error] {
    SimInterstitial* ad = sdk.Find(sdk.live_, serial);
    if (!ad || ad->destroyed_) return;
    ad->loading_ = false;
    ad->loaded_ = fill;
    sdk.RaiseOn(serial, [fill, error](AdMobInterstitial& a) {
      if (fill)
        a.OnAdLoaded.Raise();
      else
        a.OnAdFailedToLoad.Raise(error);
    });
  });
}

void SimInterstitial::Show() {
  if (!loaded_ || destroyed_) {
    log::Debug("Test AdMob: no interstitial loaded for " + unit_);
    return;
  }
  // Used up before the page opens: a load is good for one show, unless the page is refused below.
  loaded_ = false;
  SimAdMob& sdk = sdk_;
  AdPageCallbacks page;
  // The page can outlast the SDK, so `sdk` is touched only after `alive` proves it is still there.
  page.opened = [&sdk, alive = sdk.alive(), serial = serial_] {
    if (alive.lock()) sdk.RaiseOn(serial, [](AdMobInterstitial& a) { a.OnAdOpening.Raise(); });
  };
  page.closed = [&sdk, alive = sdk.alive(), serial = serial_,
                 reports = Profile().reportsClose](bool) {
    if (alive.lock() && reports)
      sdk.RaiseOn(serial, [](AdMobInterstitial& a) { a.OnAdClosed.Raise(); });
  };
  const AdPageKind kind = video_ ? AdPageKind::kInterstitialVideo : AdPageKind::kInterstitial;
  if (!sdk.pages().ShowFullScreen(kind, "admob", unit_, Profile().videoSeconds, std::move(page))) {
    loaded_ = true;  // another page is up: this ad stays for a later show
    log::Debug("Test AdMob: a page is up already; " + unit_ + " waits");
    // A refused page is an exception for the caller to catch, whereas showing an unloaded ad is
    // only logged.
    throw std::runtime_error(kPageUp);
  }
}

void SimInterstitial::Destroy() {
  destroyed_ = true;
  loaded_ = loading_ = false;
}

// --- banner

SimBanner::SimBanner(SimAdMob& sdk, std::string unit, bool top, int serial)
    : sdk_(sdk), unit_(std::move(unit)), top_(top), serial_(serial) {
  std::lock_guard lock(sdk_.liveMutex_);
  sdk_.liveBanners_[serial_] = this;
}

SimBanner::~SimBanner() {
  std::lock_guard lock(sdk_.liveMutex_);
  sdk_.liveBanners_.erase(serial_);
}

void SimBanner::LoadAd() {
  if (destroyed_) return;
  const AdFormatProfile& f = sdk_.profile().banner;
  SimAdMob& sdk = sdk_;
  sdk.thread().After(f.loadSeconds, [&sdk, serial = serial_, fill = DrawFill(f), error = f.error] {
    SimBanner* b = sdk.Find(sdk.liveBanners_, serial);
    if (!b || b->destroyed_) return;
    b->loaded_ = fill;
    // A banner shows itself once loaded unless it was hidden meanwhile.
    if (fill && !b->hidden_) sdk.pages().ShowBanner(b->unit_, b->top_);
    sdk.RaiseOnBanner(serial, [fill, error](AdMobBanner& a) {
      if (fill)
        a.OnAdLoaded.Raise();
      else
        a.OnAdFailedToLoad.Raise(error);
    });
  });
}

void SimBanner::Show() {
  // While a load is still running this only clears the flag, and the banner appears when the load
  // fills.
  hidden_ = false;
  if (loaded_ && !destroyed_) sdk_.pages().ShowBanner(unit_, top_);
}

void SimBanner::Hide() {
  hidden_ = true;
  // The host has one strip for all banners, so one that has not loaded must leave it alone.
  if (loaded_) sdk_.pages().HideBanner();
}

void SimBanner::Destroy() {
  Hide();
  destroyed_ = true;
}

// --- the rewarded video

void SimRewardedVideo::LoadAd(const std::string& unitId) {
  if (loading_) return;
  unit_ = unitId;
  loading_ = true;
  loaded_ = false;
  const AdFormatProfile& f = sdk_.profile().rewardedVideo;
  // There is no lookup by serial here: `this` is captured, so the object must exist until the
  // SDK's thread has been stopped.
  sdk_.thread().After(f.loadSeconds, [this, fill = DrawFill(f), error = f.error] {
    loading_ = false;
    loaded_ = fill;
    sdk_.thread().Raise([this, fill, error] {
      if (fill)
        OnAdLoaded.Raise();
      else
        OnAdFailedToLoad.Raise(error);
    });
  });
}

// The reward is reported once per show, when the video ran to its end:
// as it ends or, if the profile says so, after the close.
void SimRewardedVideo::Show() {
  if (!loaded_) {
    log::Debug("Test AdMob: no rewarded video loaded");
    return;
  }
  loaded_ = false;
  const AdFormatProfile& f = sdk_.profile().rewardedVideo;
  SdkThread& thread = sdk_.thread();
  // Shared by `completed` and `closed`, so the one that reports the reward keeps the other from
  // repeating it.
  auto paid = std::make_shared<bool>(false);
  AdPageCallbacks page;
  std::weak_ptr<bool> alive = sdk_.alive();
  page.opened = [this, &thread, alive] {
    if (!alive.lock()) return;
    thread.Raise([this] {
      OnAdOpening.Raise();
      OnAdStarted.Raise();
    });
  };
  page.completed = [this, &thread, alive, paid, after = f.rewardAfterClose] {
    // The exchange comes last, so `paid` is marked only when the reward goes out now; a reward due
    // after the close is left to `closed`.
    if (!alive.lock() || after || std::exchange(*paid, true)) return;
    thread.Raise([this] { OnAdRewarded.Raise(); });
  };
  page.closed = [this, &thread, alive, paid, after = f.rewardAfterClose,
                 reports = f.reportsClose](bool completed) {
    if (!alive.lock()) return;
    // When the video ran to its end and the reward goes first, `completed` has already paid and
    // only the close is left. With the reward after, `paid` is still false, so the close is
    // followed by the reward. A skipped video arrives with `completed` false and pays nothing.
    const bool reward = completed && !std::exchange(*paid, true);
    // One queued event carries both, so no other event can come between close and reward.
    thread.Raise([this, reward, after, reports] {
      if (reward && !after) OnAdRewarded.Raise();
      if (reports) OnAdClosed.Raise();
      if (reward && after) OnAdRewarded.Raise();
    });
  };
  if (!sdk_.pages().ShowFullScreen(AdPageKind::kRewardedVideo, "admob", unit_, f.videoSeconds,
                                   std::move(page))) {
    loaded_ = true;
    log::Debug("Test AdMob: a page is up already; the rewarded video waits");
    throw std::runtime_error(kPageUp);
  }
}

}  // namespace ps
