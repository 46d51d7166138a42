// The test AdMob: interstitials, interstitial videos, banners and the one
// rewarded-video object on the AdMob shape. A request loads after the
// profile's time and fills or fails with its message; a show puts the
// page up through the AdPageHost and raises the events from how the page
// ended, all on the SDK's own thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/ad_page_host.h"
#include "core/admob_sdk.h"
#include "platform/adsim/ad_profile.h"
#include "platform/adsim/sdk_thread.h"

namespace ps {

class Runtime;
class SimAdMob;

class SimInterstitial : public AdMobInterstitial {
 public:
  SimInterstitial(SimAdMob& sdk, std::string unit, bool video, int serial);
  ~SimInterstitial() override;
  void LoadAd() override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  void Destroy() override;

 private:
  const AdFormatProfile& Profile() const;
  SimAdMob& sdk_;
  std::string unit_;
  bool video_;
  int serial_;
  bool loaded_ = false, loading_ = false, destroyed_ = false;
};

class SimBanner : public AdMobBanner {
 public:
  SimBanner(SimAdMob& sdk, std::string unit, bool top, int serial);
  ~SimBanner() override;
  void LoadAd() override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

 private:
  SimAdMob& sdk_;
  std::string unit_;
  bool top_;
  int serial_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
};

class SimRewardedVideo : public AdMobRewardedVideo {
 public:
  explicit SimRewardedVideo(SimAdMob& sdk) : sdk_(sdk) {}
  void LoadAd(const std::string& unitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

 private:
  SimAdMob& sdk_;
  std::string unit_;
  bool loaded_ = false, loading_ = false;
};

class SimAdMob : public AdMobSdk {
 public:
  // `videoUnits`: the unit ids that are interstitial videos, not cards.
  SimAdMob(Runtime& runtime, AdPageHost& pages, AdMobProfile profile,
           std::set<std::string> videoUnits);
  ~SimAdMob() override;

  void Initialize(const std::string& appId) override;
  std::unique_ptr<AdMobInterstitial> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<AdMobBanner> CreateBanner(const std::string& unitId,
                                            AdPosition position) override;
  AdMobRewardedVideo& RewardedVideo() override { return rewarded_; }

  void Stop() { thread_.Stop(); }
  SdkThread& thread() { return thread_; }
  AdPageHost& pages() { return pages_; }
  const AdMobProfile& profile() const { return profile_; }
  // Main thread: `event` runs on the SDK's thread on the ad `serial`, if
  // that ad still exists by then.
  void RaiseOn(int serial, std::function<void(AdMobInterstitial&)> event);
  void RaiseOnBanner(int serial, std::function<void(AdMobBanner&)> event);
  // Main thread: the page callbacks' test that the SDK is still there.
  std::weak_ptr<bool> alive() const { return alive_; }

 private:
  friend class SimInterstitial;
  friend class SimBanner;
  template <class Ad, class Base>
  void Raise(std::map<int, Ad*>& live, int serial, std::function<void(Base&)> event);
  template <class Ad>
  Ad* Find(std::map<int, Ad*>& live, int serial);
  AdPageHost& pages_;
  AdMobProfile profile_;
  std::set<std::string> videoUnits_;
  SdkThread thread_;
  SimRewardedVideo rewarded_{*this};
  std::mutex liveMutex_;  // the SDK's thread raises while the main one destroys
  std::map<int, SimInterstitial*> live_;
  std::map<int, SimBanner*> liveBanners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int nextSerial_ = 1;
};

// Whether a request fills: the game's seeded random, drawn on the main
// thread, and only when the profile leaves it to chance.
bool DrawFill(const AdFormatProfile& format);

}  // namespace ps
