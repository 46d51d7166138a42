// The two ad SDKs as scripted doubles: a request answers when the test says
// (or at once, filled or not, as `answer` says), shows and closes happen on
// the test's word, and every call is recorded as "Operation argument".
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/admob_sdk.h"
#include "core/video_ad_sdk.h"

namespace ps::testing {

// How a LoadAd ends: with kLater the request stays open until the test calls Fill or NoFill, while
// the other two raise the matching event inside LoadAd, before it returns.
enum class Answer { kLater, kFillAtOnce, kNoFillAtOnce };

class ScriptedAdMob;

// The constructor adds the object's address to sdk.live and the destructor takes it out, so the
// SDK must outlive each interstitial it hands out. The bodies that touch the SDK stand below
// ScriptedAdMob because they need its complete type.
class ScriptedInterstitial : public AdMobInterstitial {
 public:
  ScriptedInterstitial(ScriptedAdMob& sdk, std::string unit);
  ~ScriptedInterstitial() override;
  void LoadAd() override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;
  void Destroy() override;

  void Fill() {
    // Set before the event goes out, so a handler that asks IsLoaded() at once gets true.
    loaded = true;
    OnAdLoaded.Raise();
  }
  void NoFill(const std::string& message) { OnAdFailedToLoad.Raise(message); }
  void Close() {
    // Cleared before the event: a handler that loads the next ad from OnAdClosed may be filled at
    // once, and clearing afterwards would wipe that new fill.
    loaded = false;
    OnAdClosed.Raise();
  }

  ScriptedAdMob& sdk;
  std::string unit;
  // Destroy() sets `destroyed` but frees nothing; the object stays in sdk.live until its owner
  // lets it go.
  bool loaded = false, destroyed = false;
};

class ScriptedBanner : public AdMobBanner {
 public:
  // Writes into the SDK's own list, so banner calls keep their place among those of the other ads.
  explicit ScriptedBanner(std::vector<std::string>& calls) : calls_(calls) {}
  void LoadAd() override { calls_.push_back("LoadBanner"); }
  void Show() override { calls_.push_back("ShowBanner"); }
  void Hide() override {
    // Recorded before the throw, so a failed hide still shows in the calls.
    calls_.push_back("HideBanner");
    if (throwOnHide) throw std::runtime_error("banner gone");
  }
  void Destroy() override { calls_.push_back("DestroyBanner"); }
  bool throwOnHide = false;

 private:
  std::vector<std::string>& calls_;
};

class ScriptedRewarded : public AdMobRewardedVideo {
 public:
  explicit ScriptedRewarded(ScriptedAdMob& sdk) : sdk_(sdk) {}
  void LoadAd(const std::string& unit) override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;

  void Fill() {
    loaded = true;
    OnAdLoaded.Raise();
  }
  void NoFill(const std::string& message) { OnAdFailedToLoad.Raise(message); }
  // The whole show as the SDK reports it: watched to the end or closed early.
  void Play(bool toTheEnd) {
    // Only the reward event tells a full watch from an early close; the other three are raised
    // either way, with the close last. `loaded` is not touched here, as Show() is what clears it.
    OnAdOpening.Raise();
    OnAdStarted.Raise();
    if (toTheEnd) OnAdRewarded.Raise();
    OnAdClosed.Raise();
  }
  bool loaded = false;
  bool throwOnShow = false;

 private:
  ScriptedAdMob& sdk_;
};

class ScriptedAdMob : public AdMobSdk {
 public:
  Answer answer = Answer::kLater;
  bool throwOnDestroy = false;
  std::vector<std::string> calls;
  ScriptedRewarded rewarded{*this};
  // The last banner created, owned by whoever called CreateBanner; use it only while that owner
  // still holds it.
  ScriptedBanner* banner = nullptr;

  void Initialize(const std::string& appId) override { calls.push_back("Initialize " + appId); }
  std::unique_ptr<AdMobInterstitial> CreateInterstitial(const std::string& unit) override {
    calls.push_back("CreateInterstitial " + unit);
    return std::make_unique<ScriptedInterstitial>(*this, unit);
  }
  std::unique_ptr<AdMobBanner> CreateBanner(const std::string& unit, AdPosition at) override {
    calls.push_back("CreateBanner " + unit + (at == AdPosition::kTop ? " top" : " bottom"));
    auto b = std::make_unique<ScriptedBanner>(calls);
    banner = b.get();
    return b;
  }
  AdMobRewardedVideo& RewardedVideo() override { return rewarded; }

  // The newest live interstitial for `unit`; null when none.
  ScriptedInterstitial* Interstitial(const std::string& unit) {
    // New ads are appended, so the walk from the back meets the latest first: with a, b, a live,
    // asking for a gives the third.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
      if ((*it)->unit == unit) return *it;
    return nullptr;
  }
  int Count(const std::string& call) const {
    int n = 0;
    // Whole entries are compared, so "LoadAd" alone counts nothing; the unit must follow it.
    for (const std::string& c : calls) n += c == call;
    return n;
  }
  std::vector<ScriptedInterstitial*> live;
};

inline ScriptedInterstitial::ScriptedInterstitial(ScriptedAdMob& s, std::string u)
    : sdk(s), unit(std::move(u)) {
  sdk.live.push_back(this);
}
inline ScriptedInterstitial::~ScriptedInterstitial() { std::erase(sdk.live, this); }
inline void ScriptedInterstitial::LoadAd() {
  // Recorded before any answer, so calls made by an event handler come after this one in the list.
  sdk.calls.push_back("LoadAd " + unit);
  if (sdk.answer == Answer::kFillAtOnce) Fill();
  if (sdk.answer == Answer::kNoFillAtOnce) NoFill("No fill");
}
inline void ScriptedInterstitial::Show() { sdk.calls.push_back("Show " + unit); }
inline void ScriptedInterstitial::Destroy() {
  sdk.calls.push_back("Destroy " + unit);
  destroyed = true;
  loaded = false;
  // Thrown last, so even a failing Destroy is recorded and leaves the ad destroyed and not loaded.
  if (sdk.throwOnDestroy) throw std::runtime_error("already destroyed");
}

inline void ScriptedRewarded::LoadAd(const std::string& unit) {
  sdk_.calls.push_back("LoadRewarded " + unit);
  if (sdk_.answer == Answer::kFillAtOnce) Fill();
  if (sdk_.answer == Answer::kNoFillAtOnce) NoFill("No fill");
}
inline void ScriptedRewarded::Show() {
  sdk_.calls.push_back("ShowRewarded");
  // Thrown before `loaded` is cleared, so after a failed show the ad still counts as loaded.
  if (throwOnShow) throw std::runtime_error("not ready");
  loaded = false;
}

class ScriptedVideoSdk : public VideoAdSdk {
 public:
  bool supported = true;
  // Read only by the IsReady() without a placement; setting it makes no named placement ready, and
  // filling `ready` does not set it.
  bool defaultReady = false;    // the default placement
  std::set<std::string> ready;  // by placement
  std::vector<std::string> calls;
  std::function<void(ShowResult)> result;  // of the show under way

  bool IsSupported() const override { return supported; }
  void Initialize(const std::string& gameId) override { calls.push_back("Initialize " + gameId); }
  bool IsReady() const override { return defaultReady; }
  bool IsReady(const std::string& placement) const override { return ready.contains(placement); }
  void Show(const std::string& placement, std::function<void(ShowResult)> r) override {
    calls.push_back("Show " + placement);
    // Held until End() is called; a further Show replaces it, and the earlier callback is then
    // never told.
    result = std::move(r);
  }
  // Ends the show under way as `how`.
  void End(ShowResult how) {
    // Before the first Show there is no callback and this does nothing.
    if (result) result(how);
  }
};

}  // namespace ps::testing
