// Decides which ad each page shows and when. At start it fetches the ad
// configuration (or falls back to the packaged record), decides whether
// this device gets ads and services at all and starts the networks; then
// each page name maps to an ad code whose interval and mark gate the show.
#pragma once

#include <string>

#include "ads/ad_intervals.h"
#include "core/component.h"
#include "core/form_post.h"
#include "core/published.h"
#include "core/routine.h"

namespace ps {

class AdsDataHelper;
class JAdsHandler;

// The built-in settings the controller reads at start (JAds).
struct AdControllerSettings {
  std::string xmlUrlAndroid;  // the configuration endpoint; empty: none
  std::string appId;          // posted as "appid"
  std::string imagePathUrl;
};

class JAdController : public Component, public Published<JAdController> {
 public:
  // How long the start-up waits for the configuration before it counts the
  // request as failed and goes on with the packaged record.
  static constexpr float kConfigWaitSeconds = 20;

  // Set by the configuration's version rule: page, loading and direct ads
  // stay off for the rest of the run.
  static inline bool IsAdsdisable = false;

  AdsDataHelper* adsHelper = nullptr;
  std::string defaultServerData;  // the packaged record
  std::string imagePathUrl;       // read by the promotions
  float lowestAndroidVersion = 5;
  int currentIVRCount = 1;
  float currentTime = 0;
  float previousTime = 0;   // last "ad" / "c"
  float previousTimec = 0;  // last "c"
  float previousTimeu = 0;  // last "mv", "u", "ui", "ivr"

  // Wired by the hub's builder.
  AdControllerSettings builtIn;
  FormPoster* poster = nullptr;  // none: the packaged record is used
  JAdsHandler* adsHandler = nullptr;
  bool configured() const { return configured_; }

  void Awake() override;
  void Start() override;
  const MethodTable* Methods() const override;

  bool ShouldEnableAds();
  void InitializeAds();
  void ShowAd(const std::string& at);
  void ShowLoadingAds();
  void ShowDirectAds();
  void CreateBanner();
  void ShowBanner();
  void HideBanner();
  void GiveRewards();
  void ShowRewardedAdGoolge();
  void AddPushWoosh();

  // The ad codes: "Show" + code.
  void Show0() {}
  void Showad();
  void Showc();
  void Showmv();
  void Showu();
  void Showui();
  void Showivr();
  void Showapl() {}
  void ShowAdmob();
  void ShowChartBoost();
  void ShowAdColony();

  void LoadChartBoost();
  void c();
  void menu0() {}
  void ad() {}
  void adc() {}
  void LoadAdmob() {}
  void LoadAdColony() {}
  void CreateFullAdmob() {}

 private:
  Routine StartUp();
  Routine CreatesAds();
  // Runs the operation "Show" + code; a code naming none does nothing.
  void RunCode(const std::string& code);
  void RunIntervalCode(const char* code);
  void Present(AdShow show);
  // One ask of a network, traced as "adshow"; false when nothing was shown.
  bool AdMobShow(const char* kind);
  bool VideoShow(const char* kind);
  bool Traced(const char* network, const char* kind, bool shown, const std::string& answer);

  bool configured_ = false;
  std::string page_, code_;  // the page being served, for the trace
};

}  // namespace ps
