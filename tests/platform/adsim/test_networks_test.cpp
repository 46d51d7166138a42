// The adapters on the test networks, as the game runs them: the networks
// raise their events on threads of their own while the main thread ticks,
// and pages end on the scripted page host's word.
#include "platform/adsim/test_networks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "ads/j_ads.h"
#include "ads/j_google_ads.h"
#include "ads/j_video_ads.h"
#include "core/runtime.h"
#include "data/scene_links.h"
#include "tests/support/scripted_ad_pages.h"

namespace ps {
namespace {

using testing::ScriptedAdPages;

// A level as the reward callback finds it; it notes the thread each
// callback came on.
class Level : public Component, public LevelLink {
 public:
  void Awake() override { Link(this); }
  void OnCallBackVideo() override {
    ++videos;
    offMainThread |= std::this_thread::get_id() != mainThread;
  }
  void CallBackOnYouTubeSubscripe() override {}
  int videos = 0;
  bool offMainThread = false;
  std::thread::id mainThread = std::this_thread::get_id();
};

// The networks outlive the runtime: the adapters' ads are theirs.
struct Rig {
  explicit Rig(const AdProfile& profile = {}) {
    networks.emplace(rt, pages, profile, std::set<std::string>{"skip-1"});
    {
      Runtime::BuildScope scope(rt);
      GameObject& hub = rt.CreateObject("hub");
      BuiltInSettings ids;
      ids.googleAndroidAppId = "app-1";
      ids.googleAndroidInterestitialId = "inter-1";
      ids.googleAndroidvideoId = "skip-1";
      ids.googleAndroidRewardedVideoId = "rewarded-1";
      ids.googleAndroidBannerId = "banner-1";
      ids.videoAdsAndroidId = "game-1";
      hub.AddComponent<JAds>().Set(ids);
      google = &rt.CreateObject("JGoogleAds", &hub).AddComponent<JGoogleAds>();
      google->sdk = networks->admob();
      video = &rt.CreateObject("JVideoAds", &hub).AddComponent<JVideoAds>();
      video->sdk = networks->videoAds();
      level = &rt.CreateObject("level").AddComponent<Level>();
    }
    google->InitializeAll();
    video->Initialize();
  }
  ~Rig() { networks->Stop(); }

  // One frame, then until the networks have raised what it led to; their
  // events reach the adapters at the next frame's start.
  void Frame() {
    rt.Tick(1.0f / 60);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!networks->Idle() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }

  std::optional<TestAdNetworks> networks;
  ScriptedAdPages pages;
  Runtime rt;
  JGoogleAds* google = nullptr;
  JVideoAds* video = nullptr;
  Level* level = nullptr;
};

// Both AdMob interstitial formats: loading at first, shown once loaded,
// gone after the close, asked for again by the next show.
TEST(TestNetworks, AdMobInterstitialsLoadInTheProfilesTimeAndAskAgainAfterTheClose) {
  struct Format {
    bool (JGoogleAds::*show)();
    AdPageKind kind;
    const char* unit;
    const char* firstAnswer;  // the interstitial is preloaded, the video not
  };
  for (const Format f :
       {Format{&JGoogleAds::ShowInterstitialAd, AdPageKind::kInterstitial, "inter-1", "loading"},
        Format{&JGoogleAds::ShowSkipVideo, AdPageKind::kInterstitialVideo, "skip-1",
               "requested"}}) {
    SCOPED_TRACE(f.unit);
    AdProfile profile;
    profile.admob.interstitial.loadSeconds = profile.admob.interstitialVideo.loadSeconds = 1;
    Rig rig(profile);
    auto show = [&] { return (rig.google->*f.show)(); };
    rig.Run(0.5f);
    EXPECT_FALSE(show());
    EXPECT_EQ(rig.google->lastAnswer(), f.firstAnswer);
    rig.Run(1.1f);
    ASSERT_TRUE(show());
    ASSERT_EQ(rig.pages.shown.size(), 1u);
    EXPECT_EQ(rig.pages.shown[0].kind, f.kind);
    EXPECT_EQ(rig.pages.shown[0].unit, f.unit);
    rig.pages.WatchAndClose();
    rig.Run(0.1f);
    EXPECT_FALSE(show());
    EXPECT_EQ(rig.google->lastAnswer(), "requested");
    rig.Run(1.1f);
    EXPECT_TRUE(show());
  }
}

// However the network reports the reward (before or after the close, or
// with no close at all), a video watched to the end pays once and one
// closed early pays nothing, video after video.
TEST(TestNetworks, ARewardedVideoPaysOncePerVideoWatchedToTheEndOnEitherNetwork) {
  struct Case {
    bool admob, afterClose, close, watched;
    int paid;  // per video
  };
  for (const Case c : {
           Case{true, false, true, true, 1},
           Case{true, false, true, false, 0},
           Case{true, true, true, true, 1},
           Case{true, true, true, false, 0},
           Case{true, false, false, true, 1},
           Case{true, true, false, true, 1},
           Case{false, false, true, true, 1},
           Case{false, false, true, false, 0},
           Case{false, true, true, true, 1},
           Case{false, true, true, false, 0},
           Case{false, false, false, true, 1},
           // The second network's result comes at the close: unheard, it pays nothing.
           Case{false, true, false, true, 0},
       }) {
    SCOPED_TRACE(::testing::Message() << (c.admob ? "admob" : "video") << " after " << c.afterClose
                                      << " close " << c.close << " watched " << c.watched);
    AdProfile profile;
    for (AdFormatProfile* f : {&profile.admob.rewardedVideo, &profile.video.rewardedVideo}) {
      f->rewardAfterClose = c.afterClose;
      f->reportsClose = c.close;
      f->loadSeconds = 0.5f;
    }
    Rig rig(profile);
    for (int video = 1; video <= 3; ++video) {
      SCOPED_TRACE(video);
      rig.Run(0.6f);
      if (c.admob) {
        // The first video was preloaded; each later one is asked for by a show.
        if (!rig.google->ShowRewardedVideoAd()) {
          rig.Run(0.6f);
          ASSERT_TRUE(rig.google->ShowRewardedVideoAd());
        }
      } else {
        ASSERT_TRUE(rig.video->GiveRewards());
      }
      ASSERT_TRUE(rig.pages.FullScreenUp());
      EXPECT_EQ(rig.pages.shown.back().kind, AdPageKind::kRewardedVideo);
      if (c.watched)
        rig.pages.WatchAndClose();
      else
        rig.pages.CloseEarly();
      rig.Run(0.1f);
      EXPECT_EQ(rig.level->videos, video * c.paid);
      EXPECT_FALSE(rig.pages.FullScreenUp());
    }
    EXPECT_FALSE(rig.level->offMainThread);
  }
}

// A show while another full-screen page is up is refused: it answers so,
// the ad stays for the next show, and a refused video pays nothing while
// the one shown later pays once.
TEST(TestNetworks, AShowRefusedUnderAnotherPageAnswersFailedAndKeepsItsAd) {
  struct Case {
    const char* name;
    bool (*show)(Rig&);
    AdPageKind kind;
    const char* answer;
    int paid;
  };
  const Case cases[] = {
      {"admob interstitial", [](Rig& r) { return r.google->ShowInterstitialAd(); },
       AdPageKind::kInterstitial, "failed: another ad is showing", 0},
      {"admob interstitial video", [](Rig& r) { return r.google->ShowSkipVideo(); },
       AdPageKind::kInterstitialVideo, "failed: another ad is showing", 0},
      {"admob rewarded", [](Rig& r) { return r.google->ShowRewardedVideoAd(); },
       AdPageKind::kRewardedVideo, "failed: another ad is showing", 1},
      {"display", [](Rig& r) { return r.video->ShowInterstialAd(); }, AdPageKind::kInterstitial,
       "failed", 0},
      {"video", [](Rig& r) { return r.video->ShowInterstialVideoAd(); },
       AdPageKind::kInterstitialVideo, "failed", 0},
      {"rewardedVideo", [](Rig& r) { return r.video->GiveRewards(); }, AdPageKind::kRewardedVideo,
       "failed", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdProfile profile;
    for (AdFormatProfile* f : {&profile.admob.interstitial, &profile.admob.interstitialVideo,
                               &profile.admob.rewardedVideo, &profile.video.display,
                               &profile.video.video, &profile.video.rewardedVideo})
      f->loadSeconds = 0.2f;
    Rig rig(profile);
    rig.Run(0.1f);
    c.show(rig);  // the interstitial video is asked for by its first show
    rig.Run(0.5f);
    ASSERT_TRUE(rig.pages.ShowFullScreen(AdPageKind::kInterstitial, "other", "up", 0, {}));
    EXPECT_FALSE(c.show(rig));
    const bool admob = std::string(c.name).starts_with("admob");
    EXPECT_EQ(admob ? rig.google->lastAnswer() : rig.video->lastAnswer(), c.answer);
    EXPECT_EQ(rig.pages.shown.size(), 1u) << "only the page that was up";
    rig.Run(0.1f);
    rig.pages.WatchAndClose();
    rig.Run(0.1f);
    EXPECT_EQ(rig.level->videos, 0);
    ASSERT_TRUE(c.show(rig)) << "the refused ad is still there";
    ASSERT_EQ(rig.pages.shown.size(), 2u);
    EXPECT_EQ(rig.pages.shown[1].kind, c.kind);
    rig.pages.WatchAndClose();
    rig.Run(0.1f);
    EXPECT_EQ(rig.level->videos, c.paid);
  }
}

// A rewarded video the rotation plays as a plain ad pays nothing watched
// to its end, however the network reports it, while the next one asked for
// as a reward still pays.
TEST(TestNetworks, ARewardedVideoPlayedAsAPlainAdPaysNothing) {
  for (const bool admob : {true, false}) {
    for (const bool afterClose : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (admob ? "admob" : "video") << " after " << afterClose);
      AdProfile profile;
      for (AdFormatProfile* f : {&profile.admob.rewardedVideo, &profile.video.rewardedVideo}) {
        f->loadSeconds = 0.2f;
        f->rewardAfterClose = afterClose;
      }
      Rig rig(profile);
      for (const bool pays : {false, true}) {
        rig.Run(0.5f);
        if (admob &&
            !(pays ? rig.google->ShowRewardedVideoAd() : rig.google->ShowRewardedVideoAsAd())) {
          rig.Run(0.5f);  // each later AdMob video is asked for by a show
          ASSERT_TRUE(pays ? rig.google->ShowRewardedVideoAd()
                           : rig.google->ShowRewardedVideoAsAd());
        } else if (!admob) {
          ASSERT_TRUE(pays ? rig.video->GiveRewards() : rig.video->ShowRewardedAsAd());
        }
        ASSERT_TRUE(rig.pages.FullScreenUp());
        rig.pages.WatchAndClose();
        rig.Run(0.1f);
        EXPECT_EQ(rig.level->videos, pays ? 1 : 0);
      }
    }
  }
}

TEST(TestNetworks, ANeverFillingProfileShowsNothingPaysNothingAndSaysWhy) {
  AdProfile profile;
  for (AdFormatProfile* f :
       {&profile.admob.interstitial, &profile.admob.interstitialVideo, &profile.admob.rewardedVideo,
        &profile.admob.banner, &profile.video.display, &profile.video.video,
        &profile.video.rewardedVideo}) {
    f->fill = 0;
    f->error = "No fill";
  }
  Rig rig(profile);
  for (int round = 0; round < 3; ++round) {
    rig.Run(2);
    EXPECT_FALSE(rig.google->ShowInterstitialAd());
    EXPECT_EQ(rig.google->lastAnswer(), "requested: last load failed: No fill");
    EXPECT_FALSE(rig.google->ShowSkipVideo());
    EXPECT_FALSE(rig.google->ShowRewardedVideoAd());
    EXPECT_FALSE(rig.video->ShowInterstialAd());
    EXPECT_EQ(rig.video->lastAnswer(), "notReady");
    EXPECT_FALSE(rig.video->ShowInterstialVideoAd());
    EXPECT_FALSE(rig.video->GiveRewards());
    rig.google->ShowBanner();
  }
  EXPECT_TRUE(rig.pages.shown.empty());
  EXPECT_FALSE(rig.pages.BannerUp());
  EXPECT_EQ(rig.level->videos, 0);
}

TEST(TestNetworks, TheSecondNetworksPlacementsLoadOnStartAndAgainAfterEachShow) {
  AdProfile profile;
  profile.video.display.loadSeconds = 1;
  profile.video.video.loadSeconds = 3;
  Rig rig(profile);
  rig.Run(1.1f);
  EXPECT_FALSE(rig.video->ShowInterstialVideoAd()) << "still loading";
  ASSERT_TRUE(rig.video->ShowInterstialAd());
  EXPECT_EQ(rig.pages.shown.back().kind, AdPageKind::kInterstitial);
  EXPECT_FALSE(rig.video->ShowInterstialAd()) << "one page at a time; this one is used";
  rig.pages.WatchAndClose();
  rig.Run(1.1f);
  EXPECT_TRUE(rig.video->ShowInterstialAd()) << "loaded again after the show";
  rig.pages.WatchAndClose();
  rig.Run(2);
  ASSERT_TRUE(rig.video->ShowInterstialVideoAd());
  EXPECT_EQ(rig.pages.shown.back().kind, AdPageKind::kInterstitialVideo);
  rig.pages.CloseEarly();
  rig.Run(0.1f);
  EXPECT_EQ(rig.level->videos, 0) << "a plain video pays nothing";
}

TEST(TestNetworks, TheBannerTakesTheTopStripOnceLoadedAndIsShownAndHidden) {
  Rig rig;
  rig.google->ShowBanner();
  EXPECT_FALSE(rig.pages.BannerUp()) << "still loading";
  rig.Run(1.1f);
  EXPECT_EQ(rig.pages.banner, "banner-1");
  EXPECT_TRUE(rig.pages.bannerTop);
  rig.google->HideBanner();
  EXPECT_FALSE(rig.pages.BannerUp());
  rig.google->ShowBanner();
  EXPECT_TRUE(rig.pages.BannerUp());
}

// The case ThreadSanitizer watches (scripts/tsan.sh): the networks raise
// on their threads while the main thread ticks on without waiting for them.
TEST(TestNetworks, EventsRaisedOnTheSdksThreadsReachTheAdaptersOnTheMainThread) {
  AdProfile profile;
  for (AdFormatProfile* f :
       {&profile.admob.interstitial, &profile.admob.rewardedVideo, &profile.video.rewardedVideo})
    f->loadSeconds = 0;
  Rig rig(profile);
  std::thread::id raisedOn;
  rig.networks->admob()->RewardedVideo().OnAdLoaded.Add(
      [&raisedOn] { raisedOn = std::this_thread::get_id(); });
  int watched = 0;
  // However slowly the SDK threads get their turn: until 30 videos are in.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int i = 0; watched < 30 && std::chrono::steady_clock::now() < limit; ++i) {
    rig.rt.Tick(1.0f / 60);
    if (rig.pages.FullScreenUp()) {
      rig.pages.WatchAndClose();
      continue;
    }
    bool shown = false;
    switch (i % 3) {
      case 0:
        shown = rig.google->ShowRewardedVideoAd();
        break;
      case 1:
        shown = rig.video->GiveRewards();
        break;
      default:
        rig.google->ShowInterstitialAd();
        break;
    }
    watched += shown;
  }
  rig.pages.WatchAndClose();
  rig.Run(0.1f);
  EXPECT_EQ(watched, 30);
  EXPECT_EQ(rig.level->videos, watched);
  EXPECT_FALSE(rig.level->offMainThread);
  EXPECT_NE(raisedOn, std::thread::id());
  EXPECT_NE(raisedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace ps
