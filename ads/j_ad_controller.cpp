/*
 * Turns a page name into an ad on screen. Start launches a routine that waits for the server's
 * configuration or falls back to the packaged record, loads it into adsHelper, and only then
 * starts the promotions, the services and the networks. Afterwards ShowAd finds the page's code in
 * that configuration, RunCode calls the operation named "Show" plus the code, and the interval
 * codes pass through RunAdCode before Present asks the networks. Interstitial and video asks go
 * through AdMobShow or VideoShow, which trace them with page_ and code_. While adsHelper is null,
 * ShowAd does nothing.
 */
#include "ads/j_ad_controller.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

#include "ads/ads_data_helper.h"
#include "ads/big_ad_2017.h"
#include "ads/j_ads_handler.h"
#include "ads/j_more_game_list.h"
#include "core/ad_network.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "services/j_game_services.h"
#include "services/j_notification.h"

namespace ps {
namespace {

// C#-style float parsing: surrounding blanks allowed, nothing else.
bool ParseFloat(std::string text, float& out) {
  // std::isspace is undefined for negative values other than EOF, hence the unsigned char
  // parameter.
  auto blank = [](unsigned char ch) { return std::isspace(ch) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so the end test is what rejects
  // "6.0.1": 6.0 is read and ".1" is left over.
  return ec == std::errc() && ptr == end;
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

void JAdController::Awake() {
  runtime().platform().SetKeepAwake(true);
  Publish(this);
}

void JAdController::Start() { StartRoutine(StartUp()); }

const MethodTable* JAdController::Methods() const {
  // Built on the first call and shared by all instances. A configured code reaches its operation
  // through the name listed here, so a new code needs an entry as well as a method.
  static const MethodTable table = {
      {"Show0", Bind<&JAdController::Show0>()},
      {"Showad", Bind<&JAdController::Showad>()},
      {"Showc", Bind<&JAdController::Showc>()},
      {"Showmv", Bind<&JAdController::Showmv>()},
      {"Showu", Bind<&JAdController::Showu>()},
      {"Showui", Bind<&JAdController::Showui>()},
      {"Showivr", Bind<&JAdController::Showivr>()},
      {"Showapl", Bind<&JAdController::Showapl>()},
      {"ShowAdmob", Bind<&JAdController::ShowAdmob>()},
      {"ShowChartBoost", Bind<&JAdController::ShowChartBoost>()},
      {"ShowAdColony", Bind<&JAdController::ShowAdColony>()},
      {"ShowBanner", Bind<&JAdController::ShowBanner>()},
      {"ShowDirectAds", Bind<&JAdController::ShowDirectAds>()},
      {"ShowLoadingAds", Bind<&JAdController::ShowLoadingAds>()},
      {"ShowRewardedAdGoolge", Bind<&JAdController::ShowRewardedAdGoolge>()},
  };
  return &table;
}

Routine JAdController::StartUp() {
  adsHelper = AdsDataHelper::instance;
  runtime().DontDestroyOnLoad(gameObject());
  imagePathUrl = builtIn.imagePathUrl;
  std::string record = defaultServerData;
  std::string source = "default";

  if (poster && !builtIn.xmlUrlAndroid.empty()) {
    std::shared_ptr<const FormAnswer> answer =
        poster->PostForm(builtIn.xmlUrlAndroid, {{"appid", builtIn.appId}});
    // A server that never answers must not keep the packaged record, the
    // promotions and the services from starting for the whole run.
    const double deadline = RealTime() + kConfigWaitSeconds;
    // The lambda refers to locals of this routine, which live in the coroutine frame and so
    // outlast the suspension. The deadline is in real time, so slowed or stopped game time cannot
    // stretch the wait.
    co_await WaitUntil([&] { return answer->done || RealTime() >= deadline; });
    // Into the debug log, as the other diagnostics: a desktop run without
    // the studio server is an ordinary case (the trace's http line has it too).
    if (!answer->done)
      log::Debug("configuration request: no answer within " +
                 std::to_string(static_cast<int>(kConfigWaitSeconds)) + " s");
    else if (!answer->succeeded)
      log::Debug("configuration request: " + answer->error);
    else {
      // After a timeout or an error this branch is not reached, and both record and source keep
      // their packaged values.
      record = answer->body;
      source = "server";
    }
  } else {
    log::Debug("no configuration endpoint: the packaged record is used");
  }

  // The mark for "ad" and "c" starts after the wait, so the time spent on the request does not
  // count towards their first interval.
  previousTime = GameTime();
  if (adsHelper) {
    adsHelper->Initialize(record);
    trace::Emit("config", {{"source", source}, {"sno", adsHelper->sno}});
    if (source == "server")
      log::Info("ad configuration " + std::to_string(adsHelper->sno) + " from " +
                builtIn.xmlUrlAndroid);
  }
  // Set even when there is no helper or no server answer: it tells that the configuration step is
  // over, not how it ended.
  configured_ = true;
  if (JMoreGameList::instance) JMoreGameList::instance->Initialize();
  if (adsHandler && adsHandler->_bigAd2017) adsHandler->_bigAd2017->Initialize();

  if (ShouldEnableAds()) {
    if (adsHandler) {
      if (adsHandler->adsParent) adsHandler->adsParent->SetActive(true);
      if (adsHandler->gameServices) adsHandler->gameServices->gameObject().SetActive(true);
      if (JNotification* notification = adsHandler->notifcation) {
        // Set before the object is activated and initialised, so both steps already find the
        // configured choice; without a helper it is false.
        notification->showNotification = adsHelper && adsHelper->showNotification;
        notification->gameObject().SetActive(true);
        notification->InitializeNotification();
      }
    }
    // CreatesAds suspends for 0.4 s before it creates the banner, so InitializeAds below is called
    // first although it stands second.
    StartRoutine(CreatesAds());
    InitializeAds();
  }
}

// Compares the version found before the first '/' with lowestAndroidVersion. "Android OS 6.0.1 /
// API-23" leaves "6.0.1", which is cut to "6.0" and passes the default limit, 6 > 5. "Android OS
// 5.0" gives 5 and is refused, because the comparison is strict. "Android OS 10" leaves "10", too
// short to be cut.
bool JAdController::ShouldEnableAds() {
  std::string os = runtime().platform().OperatingSystem();
  std::string piece = os.substr(0, os.find('/'));
  log::Debug(piece);
  const std::string android = "Android OS";
  if (std::size_t at = piece.find(android); at != std::string::npos) {
    for (; at != std::string::npos; at = piece.find(android)) piece.erase(at, android.size());
    std::erase(piece, ' ');
    log::Debug(piece);
    // A version such as "4.4.2" would not parse whole and would pass as unknown. Cut to three
    // characters it reads as 4.4 and is really compared; "10.0.1" becomes "10.", which still reads
    // as 10.
    if (piece.size() >= 5) {
      piece = piece.substr(0, 3);
      log::Debug(piece);
    }
  }
  float version = 0;
  if (!ParseFloat(piece, version)) return true;  // unknown devices get ads
  log::Debug("Version Code found " + piece);
  return version > lowestAndroidVersion;
}

void JAdController::InitializeAds() {
  if (VideoAdNetwork::current) VideoAdNetwork::current->Initialize();
  if (AdMobNetwork::current) AdMobNetwork::current->InitializeAll();
}

Routine JAdController::CreatesAds() {
  co_await WaitSeconds(0.4f);
  CreateBanner();
}

// Page names must match exactly, and an unlisted one shows nothing. "loading" stands apart because
// its field is an on/off switch rather than a code, and "Null" runs the code "ad" whatever the
// pages are set to.
void JAdController::ShowAd(const std::string& at) {
  if (IsAdsdisable || !adsHelper) return;
  // A network may ask for another ad while this one is served (a fallback
  // to a direct ad); that ask is on this page's behalf too.
  const std::string outerPage = std::exchange(page_, at), outerCode = code_;
  AdsPages& p = adsHelper->adsPages;
  const std::pair<const char*, std::string*> pages[] = {
      {"menu", &p.menu},         {"settings", &p.settings},   {"levelSel", &p.levelSel},
      {"upgrade", &p.upgrade},   {"store", &p.store},         {"modeSel", &p.modeSel},
      {"levelCom", &p.levelCom}, {"levelFail", &p.levelFail}, {"gameWin", &p.gameWin},
      {"paused", &p.paused},     {"other", &p.other}};
  if (at == "loading") {
    code_ = p.loading;
    ShowLoadingAds();
  } else if (at == "Null") {
    RunCode("ad");
  } else {
    for (const auto& [name, field] : pages)
      if (at == name) {
        RunCode(*field);
        break;
      }
  }
  // Undoes a nested call. If "menu" is being served with "mv" and a network calls ShowAd("Null"),
  // the inner trace says "Null" and "ad", and the outer one must say "menu" and "mv" again. Once
  // the outermost call ends, page_ is empty as before.
  page_ = outerPage;
  code_ = outerCode;
}

// The code is configuration text: "ad" calls Showad, "Banner" calls ShowBanner, and "0" calls
// Show0, which shows nothing. code_ is set first so that traces made during the call carry it.
void JAdController::RunCode(const std::string& code) {
  code_ = code;
  CallMethod("Show" + code);
}

// Returns shown unchanged, so a caller can trace an ask and choose its fallback in one expression.
bool JAdController::Traced(const char* network, const char* kind, bool shown,
                           const std::string& answer) {
  nlohmann::json fields = {{"network", network}, {"kind", kind}, {"shown", shown}};
  // The network's own word on it: why nothing was shown, when nothing was.
  fields["answer"] = answer.empty() ? (shown ? "shown" : "notShown") : answer;
  // page_ is empty for asks made outside ShowAd; the trace then has no page or code field at all.
  if (!page_.empty()) {
    fields["page"] = page_;
    fields["code"] = code_;
  }
  trace::Emit("adshow", std::move(fields));
  return shown;
}

// A missing network or an unlisted kind gives false, the same as having no ad, so callers need no
// separate test before trying the other network. lastAnswer is read after the ask, when it can
// tell of this attempt.
bool JAdController::AdMobShow(const char* kind) {
  AdMobNetwork* n = AdMobNetwork::current;
  const std::string k = kind;
  bool shown = false;
  if (n) {
    if (k == "interstitial")
      shown = n->ShowInterstitialAd();
    else if (k == "interstitialVideo")
      shown = n->ShowSkipVideo();
    else if (k == "rewardedVideo")
      shown = n->ShowRewardedVideoAd();
    else if (k == "rewardedVideoUnpaid")
      shown = n->ShowRewardedVideoAsAd();
  }
  return Traced("admob", kind, shown, n ? n->lastAnswer() : "noNetwork");
}

// Works as AdMobShow does, with its own kinds. "rewardedVideo" is what GiveRewards asks for;
// Present uses the other two rewarded kinds, so they must not be swapped.
bool JAdController::VideoShow(const char* kind) {
  VideoAdNetwork* n = VideoAdNetwork::current;
  const std::string k = kind;
  bool shown = false;
  if (n) {
    if (k == "display")
      shown = n->ShowInterstialAd();
    else if (k == "video")
      shown = n->ShowInterstialVideoAd();
    else if (k == "rewardedVideo")
      shown = n->GiveRewards();
    else if (k == "rewardedVideoAsAd")
      shown = n->ShowAds();
    else if (k == "rewardedVideoUnpaid")
      shown = n->ShowRewardedAsAd();
  }
  return Traced("video", kind, shown, n ? n->lastAnswer() : "noNetwork");
}

void JAdController::Showad() { RunIntervalCode("ad"); }
void JAdController::Showc() { RunIntervalCode("c"); }
void JAdController::Showui() { RunIntervalCode("ui"); }
void JAdController::Showu() { RunIntervalCode("u"); }
void JAdController::Showmv() { RunIntervalCode("mv"); }
void JAdController::Showivr() { RunIntervalCode("ivr"); }

// The interval rule is the one the studio's linter previews with.
void JAdController::RunIntervalCode(const char* code) {
  // The marks are filled in by position, so this list must follow the order of the members of
  // AdMarks.
  AdMarks m{previousTime, previousTimec, previousTimeu, currentIVRCount, currentTime};
  const AdStep step = RunAdCode(code, adsHelper->adsTiming, m, static_cast<float>(GameTime()));
  previousTime = m.previousTime;
  previousTimec = m.previousTimec;
  previousTimeu = m.previousTimeu;
  currentIVRCount = m.currentIVRCount;
  currentTime = m.currentTime;
  // The marks are stored before any network is asked. An ad requested during the show therefore
  // meets the new marks, and a network without an ad does not roll them back.
  Present(step.show);
}

// Each network asked in turn, the second only when the first had no ad.
void JAdController::Present(AdShow show) {
  switch (show) {
    case AdShow::kInterstitialElseDisplay:
      if (!AdMobShow("interstitial")) VideoShow("display");
      break;
    case AdShow::kInterstitialOnly:
      AdMobShow("interstitial");
      break;
    case AdShow::kDisplayElseInterstitial:
      if (!VideoShow("display")) AdMobShow("interstitial");
      break;
    case AdShow::kVideoElseInterstitialVideo:
      if (!VideoShow("video")) AdMobShow("interstitialVideo");
      break;
    case AdShow::kRewardedAsPlainAd:
      VideoShow("rewardedVideoAsAd");
      break;
    case AdShow::kInterstitialVideoElseVideo:
      if (!AdMobShow("interstitialVideo")) VideoShow("video");
      break;
    case AdShow::kRewardedVideo:
      // Nobody asked for this one as a reward: it pays nothing, whatever an
      // earlier request left in a scene's `rewardFor`. AdMob's rewarded
      // video stands in under the switch that gates it for rewards.
      if (!VideoShow("rewardedVideoUnpaid") && adsHelper && adsHelper->showRewardedVideo)
        AdMobShow("rewardedVideoUnpaid");
      break;
    default:
      break;  // the codes without an interval show through their own operations
  }
}

void JAdController::ShowAdmob() {
  if (!AdMobShow("interstitial")) VideoShow("display");
}

// No interval is checked, but the shared mark moves, even when AdMob shows nothing, so the next
// "ad" or "c" is timed from here.
void JAdController::ShowChartBoost() {
  previousTime = GameTime();
  AdMobShow("interstitial");
}

void JAdController::ShowAdColony() {
  if (!VideoShow("display")) AdMobShow("interstitial");
}

// Scenes can call this without ShowAd, so it checks IsAdsdisable itself. "off", "Off" and "OFF"
// all switch it off; other values, or a missing helper, let the ad be tried.
void JAdController::ShowLoadingAds() {
  if (IsAdsdisable || (adsHelper && Upper(adsHelper->adsPages.loading) == "OFF")) return;
  if (!AdMobShow("interstitial")) VideoShow("display");
}

// Neither an interval nor a page setting applies. Called by a network during ShowAd, it leaves
// page_ alone, so the ad is traced under the page being served.
void JAdController::ShowDirectAds() {
  if (IsAdsdisable) return;
  if (!VideoShow("display")) AdMobShow("interstitial");
}

void JAdController::CreateBanner() {
  if (adsHelper && adsHelper->showBanner && AdMobNetwork::current)
    AdMobNetwork::current->CreateBanner();
}

void JAdController::ShowBanner() {
  if (adsHelper && adsHelper->showBanner && AdMobNetwork::current)
    AdMobNetwork::current->ShowBanner();
}

void JAdController::HideBanner() {
  if (adsHelper && adsHelper->showBanner && AdMobNetwork::current)
    AdMobNetwork::current->HideBanner();
}

// Asks the video network alone: when it has no ad, nothing falls back to AdMob here, and the
// caller gets no result.
void JAdController::GiveRewards() {
  if (adsHelper && adsHelper->showRewardedVideo) VideoShow("rewardedVideo");
}

void JAdController::ShowRewardedAdGoolge() {
  if (adsHelper && adsHelper->showRewardedVideo) AdMobShow("rewardedVideo");
}

// Writes at most once while the value stays: at Level 3 with OnTimeAdd 0 it stores 1, and from
// then on the second test fails.
void JAdController::AddPushWoosh() {
  Prefs& prefs = runtime().prefs();
  if (prefs.GetInt("Level") > 2 && prefs.GetInt("OnTimeAdd") <= 0) prefs.SetInt("OnTimeAdd", 1);
}

void JAdController::LoadChartBoost() { log::Debug("Chart B load"); }
void JAdController::c() { log::Debug("Chart B load"); }

}  // namespace ps
