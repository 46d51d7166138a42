/*
 * Runs the AdMob and video-network adapters, and the reward relay, against scripted SDKs. Start
 * wires them under the hub's adsParent and answers the configuration, at which point the networks
 * start. The scripted SDKs log requests as strings and let a test raise the SDK's events; the
 * adapters queue their handling of these until Drain runs it as the main thread. Rewards end in
 * the FakeLevel or FakeMenu standing for the loaded scene, so a test usually raises an event,
 * drains, and then checks calls, loading flags or the reward count.
 */
#include <gtest/gtest.h>

#include "ads/j_ads.h"
#include "ads/j_google_ads.h"
#include "ads/j_reward_video_handler.h"
#include "ads/j_video_ads.h"
#include "core/log.h"
#include "tests/ads/ad_test_hub.h"
#include "tests/rewards/fakes.h"
#include "tests/support/scripted_ad_sdks.h"

namespace ps {
namespace {

using testing::AdTestHub;
using testing::Answer;
using testing::FakeLevel;
using testing::FakeMenu;
using testing::ScriptedAdMob;
using testing::ScriptedVideoSdk;
using Calls = std::vector<std::string>;

// The adapters under the hub's adsParent on the scripted SDKs, started by
// the controller once its configuration (reward videos on unless told) is in.
class Adapters : public ::testing::Test {
 protected:
  // The order matters: unit ids and SDK pointers must be in place before the poster answers,
  // because the frame that delivers the configuration is also the one in which the adapters
  // initialise and send their first loads. With withSdks false the adapters' sdk pointers are left
  // untouched.
  void Start(bool rewardedSwitch = true, bool withSdks = true) {
    JAdController& c = hub.Build();
    Runtime& rt = hub.game.rt();
    BuiltInSettings ids;
    ids.googleAndroidAppId = "app-1";
    ids.googleAndroidInterestitialId = "inter-1";
    ids.googleAndroidvideoId = "skip-1";
    ids.googleAndroidRewardedVideoId = "rewarded-1";
    ids.googleAndroidBannerId = "banner-1";
    ids.videoAdsAndroidId = "game-1";
    rt.Find("adsParents")->AddComponent<JAds>().Set(ids);
    GameObject& parent = *c.adsHandler->adsParent;
    google = &rt.CreateObject("JGoogleAds", &parent).AddComponent<JGoogleAds>();
    video = &rt.CreateObject("JVideoAds", &parent).AddComponent<JVideoAds>();
    relay = &rt.CreateObject("JRewardVideoHandler", &parent).AddComponent<JRewardVideoHandler>();
    if (withSdks) {
      google->sdk = &admob;
      video->sdk = &videoSdk;
    }
    hub.poster.Answer(testing::Record(testing::PageWith("levelCom", "0"), "60|video:45", "Yes",
                                      rewardedSwitch ? "Yes" : "No"));
    hub.game.Frame();
  }
  // The adapters' handling of SDK events, which waits for the main thread.
  static void Drain() { Runtime::Get().mainThread().RunPending(); }
  // Rewards that reached the loaded scene, with a level loaded (or a menu).
  int Rewards() const { return level ? level->videos : menu->videos; }

  // Must stay ahead of level, whose initializer creates an object in this hub; members are
  // initialised in declaration order.
  AdTestHub hub;
  ScriptedAdMob admob;
  ScriptedVideoSdk videoSdk;
  JGoogleAds* google = nullptr;
  JVideoAds* video = nullptr;
  JRewardVideoHandler* relay = nullptr;
  // Present before Start, so a reward has a scene to reach from the beginning. A test that swaps
  // scenes sets this to null, and Rewards then reads menu.
  FakeLevel* level = &hub.game.rt().CreateObject("level").AddComponent<FakeLevel>();
  FakeMenu* menu = nullptr;
};

TEST_F(Adapters, StartUpStartsBothSdksWithTheBuiltInIdsAndPreloadsNoInterstitialVideo) {
  Start();
  EXPECT_EQ(JGoogleAds::instance, google);
  EXPECT_EQ(AdMobNetwork::current, google);
  EXPECT_EQ(VideoAdNetwork::current, video);
  EXPECT_EQ(JRewardVideoHandler::instance, relay);
  // The exact list also proves an absence: skip-1 is neither created nor loaded, so the
  // interstitial video costs no request until someone shows it.
  EXPECT_EQ(admob.calls, (Calls{"Initialize app-1", "CreateInterstitial inter-1", "LoadAd inter-1",
                                "LoadRewarded rewarded-1"}));
  EXPECT_EQ(videoSdk.calls, (Calls{"Initialize game-1"}));
  EXPECT_TRUE(video->isInitialized());
  EXPECT_TRUE(google->isInterstitialAdLoading());
  EXPECT_TRUE(google->isRewardedVideoLoading());
  EXPECT_FALSE(google->isSkipVideoAdLoading());
}

// Both interstitial formats follow one life: one request while loading,
// shown once loaded, destroyed on close, asked again only by the next show.
// The interstitial's first request is the start-up's, the video's the first show's.
TEST_F(Adapters, InterstitialsLoadOnceShowWhenLoadedAndReloadOnlyOnTheNextShow) {
  Start();
  struct Format {
    const char* unit;
    bool (JGoogleAds::*show)();
    bool (JGoogleAds::*loading)() const;
  };
  for (const Format f :
       {Format{"inter-1", &JGoogleAds::ShowInterstitialAd, &JGoogleAds::isInterstitialAdLoading},
        Format{"skip-1", &JGoogleAds::ShowSkipVideo, &JGoogleAds::isSkipVideoAdLoading}}) {
    SCOPED_TRACE(f.unit);
    // Holds answers back until Fill is called. It has to be set again for the second format, since
    // the first ends on kFillAtOnce.
    admob.answer = Answer::kLater;
    auto show = [&] { return (google->*f.show)(); };
    const std::string unit = f.unit, load = "LoadAd " + unit;

    // For inter-1 the start-up request is still open, for skip-1 this call sends the first one;
    // either way the count stands at 1 after two shows.
    EXPECT_FALSE(show());
    EXPECT_FALSE(show()) << "a second show while loading";
    EXPECT_EQ(admob.Count(load), 1);
    EXPECT_TRUE((google->*f.loading)());
    admob.Interstitial(unit)->Fill();
    Drain();
    EXPECT_FALSE((google->*f.loading)());
    EXPECT_TRUE(show());
    EXPECT_EQ(admob.Count("Show " + unit), 1);

    admob.Interstitial(unit)->Close();
    Drain();
    EXPECT_EQ(admob.Count("Destroy " + unit), 1);
    EXPECT_EQ(admob.Count(load), 1) << "nothing reloads on close";
    EXPECT_FALSE(show()) << "the closed one is gone";
    EXPECT_EQ(admob.Count(load), 2);
    admob.Interstitial(unit)->Fill();
    Drain();
    EXPECT_TRUE(show());

    // A failed load leaves it to the next show; an answer inside the
    // request itself leaves no stuck flag.
    admob.Interstitial(unit)->Close();
    Drain();
    admob.answer = Answer::kNoFillAtOnce;
    EXPECT_FALSE(show());
    EXPECT_TRUE((google->*f.loading)()) << "the answer waits for the main thread";
    Drain();
    EXPECT_FALSE((google->*f.loading)());
    admob.answer = Answer::kFillAtOnce;
    EXPECT_FALSE(show()) << "this show only asks";
    Drain();
    EXPECT_TRUE(show());
    // Four loads per unit: the first, the one after the first close, the one without fill, and the
    // one filled at once.
    EXPECT_EQ(admob.Count(load), 4);
  }
}

TEST_F(Adapters, SdkErrorsOnDestroyHideAndShowAreIgnored) {
  Start();
  // Destroy will throw while the close is handled; the adapter must still let go of the ad, or the
  // next show would try the closed one instead of returning false.
  admob.throwOnDestroy = true;
  admob.Interstitial("inter-1")->Fill();
  Drain();
  ASSERT_TRUE(google->ShowInterstitialAd());
  admob.Interstitial("inter-1")->Close();
  Drain();
  EXPECT_FALSE(google->isInterstitialAdLoading());
  EXPECT_FALSE(google->ShowInterstitialAd());

  google->HideBanner();  // none yet
  google->ShowBanner();
  admob.banner->throwOnHide = true;
  google->HideBanner();

  admob.rewarded.Fill();
  Drain();
  admob.rewarded.throwOnShow = true;
  EXPECT_FALSE(google->ShowRewardedVideoAd());
  // Plays the video to its end although the show threw, so a reward event arrives with no
  // successful show to match it.
  admob.rewarded.Play(true);
  Drain();
  EXPECT_EQ(Rewards(), 0) << "a show that failed pays nothing";
}

TEST_F(Adapters, TheBannerIsCreatedAtTheTopOnItsFirstShowThenOnlyShownAndHidden) {
  Start();
  log::Capture logs;
  // Creates nothing in the SDK yet, and hiding before the first show must not either; both are
  // checked by the null banner.
  google->CreateBanner();
  google->HideBanner();
  EXPECT_EQ(admob.banner, nullptr);
  google->ShowBanner();
  google->HideBanner();
  google->ShowBanner();
  // Cuts off the start-up calls so the rest can be compared exactly. The first show gives
  // CreateBanner and LoadBanner without a ShowBanner; only the show after a hide adds one.
  const auto b = std::find(admob.calls.begin(), admob.calls.end(), "CreateBanner banner-1 top");
  ASSERT_NE(b, admob.calls.end());
  EXPECT_EQ(Calls(b, admob.calls.end()),
            (Calls{"CreateBanner banner-1 top", "LoadBanner", "HideBanner", "ShowBanner"}));

  admob.banner->OnAdLoaded.Raise();
  Drain();
  admob.banner->OnAdFailedToLoad.Raise("No fill");
  Drain();
  admob.banner->OnAdOpening.Raise();
  Drain();
  admob.banner->OnAdClosed.Raise();
  Drain();
  admob.banner->OnAdLeavingApplication.Raise();
  Drain();
  for (const char* line : {"HandleAdLoaded event received",
                           "HandleFailedToReceiveAd event received with message: No fill",
                           "HandleAdOpened event received", "HandleAdClosed event received",
                           "HandleAdLeavingApplication event received"})
    EXPECT_EQ(logs.Count(line), 1) << line;
}

TEST_F(Adapters, EveryRewardedVideoEventLogsItsLine) {
  Start();
  log::Capture logs;
  admob.rewarded.NoFill("Internal error");
  Drain();
  admob.rewarded.Fill();
  Drain();
  google->ShowRewardedVideoAd();
  admob.rewarded.Play(true);
  Drain();
  admob.rewarded.OnAdLeavingApplication.Raise();
  Drain();
  for (const char* line :
       {"HandleRewardBasedVideoFailedToLoad event received with message: Internal error",
        "HandleRewardBasedVideoLoaded event received",
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoClosed event received",
        "HandleRewardBasedVideoLeftApplication event received"})
    EXPECT_EQ(logs.Count(line), 1) << line;
}

// However often the single rewarded object is requested again, a watched
// video pays once; one closed early or never shown pays nothing.
TEST_F(Adapters, OneRewardPerWatchedAdMobVideoAcrossReloads) {
  Start();
  struct Step {
    bool toTheEnd;
    int rewards;
  };
  int expected = 0;
  // The running total goes 1, 1, 2, 3: the second video is closed early and adds nothing.
  for (const Step s : {Step{true, 1}, Step{false, 0}, Step{true, 1}, Step{true, 1}}) {
    SCOPED_TRACE(expected);
    // A few shows while loading: one request each time.
    const int loads = admob.Count("LoadRewarded rewarded-1");
    EXPECT_FALSE(google->ShowRewardedVideoAd());
    EXPECT_FALSE(google->ShowRewardedVideoAd());
    // At most one more, not exactly one: in the first round the start-up request is still open, so
    // these shows may send none.
    EXPECT_LE(admob.Count("LoadRewarded rewarded-1"), loads + 1);
    admob.rewarded.Fill();
    Drain();
    ASSERT_TRUE(google->ShowRewardedVideoAd());
    admob.rewarded.Play(s.toTheEnd);
    Drain();
    expected += s.rewards;
    EXPECT_EQ(Rewards(), expected);
  }
  // Every reload goes through the same rewarded object, so handlers attached per load would pile
  // up and pay several times for one video.
  EXPECT_EQ(admob.rewarded.OnAdRewarded.size(), 1u) << "handlers attached once";
  admob.rewarded.OnAdRewarded.Raise();
  Drain();
  EXPECT_EQ(Rewards(), expected) << "a reward with no video shown";
}

// The SDK's events wait for the main thread; a reward heard only once the
// next video is up still pays, once for each, and the close of a replaced
// interstitial leaves the new request alone.
TEST_F(Adapters, EventsHeardLateStillCountOnceAndOnlyForTheirOwnAd) {
  Start();
  // Not drained, yet the show succeeds, so readiness cannot depend on the queued loaded event.
  admob.rewarded.Fill();
  ASSERT_TRUE(google->ShowRewardedVideoAd());
  admob.rewarded.Play(true);
  admob.rewarded.Fill();
  ASSERT_TRUE(google->ShowRewardedVideoAd()) << "the next video, before the first one's events";
  admob.rewarded.Play(true);
  EXPECT_EQ(Rewards(), 0) << "nothing before the main thread runs them";
  Drain();
  // Both rewards were still queued when the second video had already replaced the first. A plain
  // yes-or-no flag cleared by the first reward would lose the second, so shows have to be
  // accounted for one by one.
  EXPECT_EQ(Rewards(), 2);

  admob.Interstitial("inter-1")->Fill();
  Drain();
  ASSERT_TRUE(google->ShowInterstitialAd());
  admob.Interstitial("inter-1")->Close();
  // The close has been raised but not handled. This show sends a second load, and the queued close
  // must then recognise that it belongs to the earlier ad, or it would clear the new request's
  // loading state.
  EXPECT_FALSE(google->ShowInterstitialAd()) << "a new request while the close is on its way";
  EXPECT_EQ(admob.Count("LoadAd inter-1"), 2);
  Drain();
  EXPECT_TRUE(google->isInterstitialAdLoading()) << "the old close ends nothing of the new one";
  EXPECT_EQ(admob.Count("Destroy inter-1"), 0);
}

TEST_F(Adapters, TheSecondNetworksRewardedVideoPaysOnlyWhenFinished) {
  struct Case {
    ShowResult how;
    int rewards;
  };
  for (const Case c : {Case{ShowResult::kFinished, 1}, Case{ShowResult::kSkipped, 0},
                       Case{ShowResult::kFailed, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.how));
    level->videos = 0;
    // Resets the script in place: the adapter's pointer stays valid and its started state is kept,
    // so the next round needs no new Start.
    videoSdk = {};
    videoSdk.defaultReady = true;
    if (!google) Start();
    EXPECT_TRUE(video->GiveRewards());
    EXPECT_EQ(videoSdk.calls.back(), "Show rewardedVideo");
    videoSdk.End(c.how);
    Drain();
    videoSdk.End(c.how);  // reported twice
    EXPECT_EQ(Rewards(), c.rewards);
  }
}

TEST_F(Adapters, TheRewardReachesWhicheverSceneIsLoaded) {
  Start();
  videoSdk.defaultReady = true;
  video->GiveRewardsByVideo();
  videoSdk.End(ShowResult::kFinished);
  Drain();
  EXPECT_EQ(level->videos, 1);

  hub.game.rt().Destroy(level->gameObject());
  hub.game.Frame();
  // The destroyed level must not be read again; null also makes Rewards count at the menu.
  level = nullptr;
  menu = &hub.game.rt().CreateObject("menu").AddComponent<FakeMenu>();
  video->GiveRewardsByVideo();
  videoSdk.End(ShowResult::kFinished);
  Drain();
  EXPECT_EQ(menu->videos, 1);
}

// The rewarded request tries the second network, then AdMob's rewarded
// video, which the configuration's reward switch gates.
TEST_F(Adapters, TheRewardedRequestFallsBackToAdMobUnderTheRewardSwitch) {
  struct Case {
    bool switchOn, videoReady, admobLoaded;
    const char* shownBy;  // "" for nothing
  };
  // The switch gates AdMob alone: with it off, a ready second network still plays and pays, while
  // a loaded AdMob video stays unused. When both are ready the second network goes first.
  for (const Case c : {Case{true, true, true, "video"}, Case{true, false, true, "admob"},
                       Case{true, false, false, ""}, Case{false, false, true, ""},
                       Case{false, true, false, "video"}}) {
    SCOPED_TRACE(::testing::Message() << "switch " << c.switchOn << " video " << c.videoReady
                                      << " admob " << c.admobLoaded);
    // A hub of its own per case: the switch is the configuration's.
    ScriptedAdMob sdkA;
    // Declared before the hub, so both scripts outlive the adapters that point to them.
    ScriptedVideoSdk sdkV;
    AdTestHub h;
    JAdController& ctl = h.Build();
    JAds& ids = h.game.rt().Find("adsParents")->AddComponent<JAds>();
    ids.googleAndroidRewardedVideoId = "rewarded-1";
    auto& g = h.game.rt().CreateObject("g", ctl.adsHandler->adsParent).AddComponent<JGoogleAds>();
    auto& v = h.game.rt().CreateObject("v", ctl.adsHandler->adsParent).AddComponent<JVideoAds>();
    g.sdk = &sdkA;
    v.sdk = &sdkV;
    auto& lvl = h.game.rt().CreateObject("lvl").AddComponent<FakeLevel>();
    h.poster.Answer(testing::Record(testing::PageWith("levelCom", "0"), "60|video:45", "Yes",
                                    c.switchOn ? "Yes" : "No"));
    h.game.Frame();
    if (c.admobLoaded) sdkA.rewarded.Fill();
    Drain();
    sdkV.defaultReady = c.videoReady;

    v.GiveRewards();  // as the crash continue does, past the switch
    const bool byVideo = !sdkV.calls.empty() && sdkV.calls.back() == "Show rewardedVideo";
    const bool byAdMob = sdkA.Count("ShowRewarded") == 1;
    EXPECT_EQ(byVideo, std::string(c.shownBy) == "video");
    EXPECT_EQ(byAdMob, std::string(c.shownBy) == "admob");
    if (byVideo) sdkV.End(ShowResult::kFinished);
    Drain();
    if (byAdMob) sdkA.rewarded.Play(true);
    Drain();
    EXPECT_EQ(lvl.videos, std::string(c.shownBy).empty() ? 0 : 1);
  }
}

TEST_F(Adapters, InterstitialPlacementsShowOnlyWhenStartedAndReady) {
  Start();
  // Only one placement is ready, so the plain interstitial, which uses another, has to refuse.
  videoSdk.ready = {"video"};
  EXPECT_FALSE(video->ShowInterstialAd());
  EXPECT_TRUE(video->ShowInterstialVideoAd());
  EXPECT_EQ(videoSdk.calls.back(), "Show video");
  videoSdk.End(ShowResult::kFinished);
  Drain();
  EXPECT_EQ(Rewards(), 0);
}

TEST_F(Adapters, TheNetworkStartsItselfOnTheFirstShowAndNotWhereUnsupported) {
  for (bool supported : {true, false}) {
    SCOPED_TRACE(supported);
    ScriptedVideoSdk sdk;
    sdk.supported = supported;
    sdk.defaultReady = true;
    sdk.ready = {"display"};
    JVideoAds ads;
    ads.sdk = &sdk;
    EXPECT_FALSE(ads.ShowAds()) << "the first call only starts the network";
    EXPECT_EQ(ads.isInitialized(), supported);
    EXPECT_EQ(ads.ShowInterstialAd(), supported);
    EXPECT_EQ(ads.ShowAds(), supported);
    // Three calls where supported: one Initialize and two shows. Elsewhere nothing reaches the
    // SDK's log.
    EXPECT_EQ(sdk.calls.size(), supported ? 3u : 0u);
  }
}

TEST_F(Adapters, APlainRewardedShowGrantsNothingAndFallsBackToTheDirectAd) {
  Start();
  videoSdk.defaultReady = true;
  EXPECT_TRUE(video->ShowAds());
  videoSdk.End(ShowResult::kFinished);
  Drain();
  EXPECT_EQ(Rewards(), 0);

  videoSdk.defaultReady = false;
  // Empties the record, so the comparison below sees only this fallback: first the second
  // network's display placement, then AdMob's interstitial.
  hub.TakeShows();
  EXPECT_FALSE(video->ShowAds());
  EXPECT_EQ(hub.TakeShows(), (Calls{"video/display", "admob/interstitial"}));
}

TEST_F(Adapters, TheAppLovinRelayRewardsByTheOrderOfItsTests) {
  Start();
  struct Case {
    const char* ev;
    bool reward;
  };
  // The rows pin the order in which the event text is tested. REWARDAPPROVEDINFO pays even next to
  // HIDDENREWARDED, but HIDDENREWARDED beats a plain REWARDAPPROVED, which pays when alone.
  // Reordering the relay's tests could flip one of the combined rows.
  const Case cases[] = {
      {"REWARDAPPROVEDINFO", true}, {"HIDDENREWARDED REWARDAPPROVEDINFO", true},
      {"LOADEDREWARDED", false},    {"LOADREWARDEDFAILED", false},
      {"HIDDENREWARDED", false},    {"HIDDENREWARDED REWARDAPPROVED", false},
      {"REWARDAPPROVED", true},     {"DISPLAYEDREWARDED", true},
      {"DISPLAYEDINTER", false},    {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ev);
    level->videos = 0;
    // Delivered by method name, and the reward is read straight after without a Drain, so the
    // relay has to pay within the call.
    relay->gameObject().SendMessage("onAppLovinEventReceived", std::string(c.ev));
    EXPECT_EQ(Rewards(), c.reward ? 1 : 0);
  }
  EXPECT_FALSE(relay->ShowInterstitailAdAppLovin());
  admob.rewarded.Fill();
  Drain();
  // The second network was never made ready here, so the request has to end at AdMob's loaded
  // video.
  relay->ShowRewardedAdApplovin();
  EXPECT_EQ(admob.Count("ShowRewarded"), 1);
}

// No SDK behind the adapters (this platform's case): they answer and show
// nothing.
TEST_F(Adapters, WithoutSdksNothingIsShown) {
  Start(true, false);
  EXPECT_FALSE(google->HasSdk());
  EXPECT_FALSE(video->HasSdk());
  EXPECT_FALSE(google->ShowInterstitialAd());
  EXPECT_FALSE(google->ShowSkipVideo());
  EXPECT_FALSE(google->ShowRewardedVideoAd());
  // Gives no result to check; it only has to return with no SDK behind it.
  google->ShowBanner();
  EXPECT_FALSE(video->isInitialized());
  EXPECT_FALSE(video->GiveRewards());
  EXPECT_FALSE(video->ShowAds());
  EXPECT_EQ(Rewards(), 0);
}

}  // namespace
}  // namespace ps
