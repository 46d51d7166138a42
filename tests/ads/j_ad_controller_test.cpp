/*
 * Drives the ad controller through simulated time against fake networks and checks which ads it
 * tries, in what order and when. AdTestHub builds the controller; a test answers the configuration
 * request with a record, moves the clock with RunTo and asks for a page's ad. The record gives
 * each page a code, and the code decides the interval and the chain of networks. TakeShows hands
 * over the attempts since it was last called, written as network/kind, including those that showed
 * nothing.
 */
#include "ads/j_ad_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/log.h"
#include "services/j_game_services.h"
#include "services/j_notification.h"
#include "tests/ads/ad_test_hub.h"
#include "tests/support/fake_ad_networks.h"

namespace ps {
namespace {

using testing::AdTestHub;
using testing::PageWith;
using testing::Record;
using Shows = std::vector<std::string>;

// Both networks present, neither with an ad unless a test says so: every
// attempt falls through to the end of its chain, which the trace shows.
class AdNetworksTest : public ::testing::Test {
 protected:
  testing::FakeAdMob admob;
  testing::FakeVideoNetwork video;
};

// The base fixture's fakes are constructed before the hub and destroyed after it, so they are
// there for the controller's whole life. Tests on AdNetworksTest itself build a hub per case
// instead.
class AdControllerTest : public AdNetworksTest {
 protected:
  AdTestHub hub;
};

TEST_F(AdNetworksTest, EachCodeWaitsForItsIntervalThenTriesItsNetworksInOrder) {
  // The configuration arrives at 20 s; "ad" counts from then, the other
  // codes from launch. interstitial 60, video 45.
  struct Case {
    const char* code;
    double at;
    bool due;
    Shows attempts;
  };
  // Times lie one second either side of the limit. "ad" counts from 20, so it is due after 20 + 60
  // = 80: not at 61, but at 81. "c", "ui" and "ivr" are due after 60, "u" and "mv" after the video
  // time of 45. The codes in the last two rows lead to no attempt even at 500.
  const Case cases[] = {
      {"ad", 61, false, {}},        {"ad", 81, true, {"admob/interstitial", "video/display"}},
      {"c", 59, false, {}},         {"c", 61, true, {"admob/interstitial"}},
      {"ui", 59, false, {}},        {"ui", 61, true, {"video/display", "admob/interstitial"}},
      {"u", 44, false, {}},         {"u", 46, true, {"video/video", "admob/interstitialVideo"}},
      {"mv", 44, false, {}},        {"mv", 46, true, {"video/rewardedVideoAsAd"}},
      {"ivr", 59, false, {}},       {"ivr", 61, true, {"admob/interstitial", "video/display"}},
      {"0", 500, false, {}},        {"apl", 500, false, {}},
      {"nonsense", 500, false, {}}, {"", 500, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.at));
    AdTestHub h;
    JAdController& ads = h.Build();
    h.RunTo(20);
    h.poster.Answer(Record(PageWith("levelCom", c.code)));
    // The controller takes up the answer during a frame, so this has to run before the clock moves
    // on.
    h.game.Frame();
    h.RunTo(c.at);
    ads.ShowAd("levelCom");
    EXPECT_EQ(h.TakeShows(), c.attempts);
    if (!c.due) continue;
    // The attempt restarts the interval though nothing was shown.
    ads.ShowAd("levelCom");
    EXPECT_EQ(h.TakeShows(), Shows{});
  }
}

TEST_F(AdControllerTest, AnIntervalNotOverLeavesTheSecondsStillToWait) {
  JAdController& ads = hub.Configured(Record(PageWith("levelCom", "ad")));
  const double arrived = ads.previousTime;
  hub.RunTo(arrived + 30);
  ads.ShowAd("levelCom");
  EXPECT_NEAR(ads.currentTime, 30, 0.05);
  EXPECT_TRUE(hub.TakeShows().empty());
  hub.RunTo(arrived + 61);
  ads.ShowAd("levelCom");
  // Neither fake has an ad, so both networks are tried. The mark still moves to the time of the
  // attempt.
  EXPECT_EQ(hub.TakeShows().size(), 2u);
  EXPECT_NEAR(ads.previousTime, arrived + 61, 0.05);
}

TEST_F(AdControllerTest, AShownAdEndsTheChain) {
  admob.interstitialReady = true;
  video.displayReady = true;
  JAdController& ads = hub.Configured(Record("menu:ad|settings:ui"));
  // Drops the calls made during start-up, so that the count below covers the two requests alone.
  admob.calls.clear();
  hub.RunTo(61);
  ads.ShowAd("menu");
  ads.ShowAd("settings");
  // "ad" ends at AdMob and "ui" at the video network, each the first in its chain. With nothing
  // ready there would be four attempts.
  EXPECT_EQ(hub.TakeShows(), (Shows{"admob/interstitial", "video/display"}));
  EXPECT_EQ(std::count(admob.calls.begin(), admob.calls.end(), "ShowInterstitialAd"), 1);
}

TEST_F(AdNetworksTest, CodesThatShareAMarkDelayEachOther) {
  // The first code shows at 200 s (everything is due then), the second 10 s
  // later: due only when it keeps a mark of its own.
  struct Case {
    const char* first;
    const char* second;
    bool secondDue;
  };
  // Sharing is not symmetric: "c" delays a following "ad", but after "ad" a "c" is due at once.
  // Likewise "u" holds back "ivr" and not "c".
  const Case cases[] = {
      {"ui", "u", false},  {"ui", "mv", false}, {"u", "ivr", false},
      {"mv", "ui", false}, {"c", "ad", false},  {"ad", "c", true},
      {"ad", "ui", true},  {"u", "c", true},    {"ChartBoost", "ad", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    AdTestHub h;
    JAdController& ads =
        h.Configured(Record("menu:" + std::string(c.first) + "|settings:" + c.second +
                            "|levelSel:0|upgrade:0|store:0|loading:ON"));
    // At 200 s the intervals are over. Ten seconds later neither 45 nor 60 s have passed since the
    // first show, so an attempt then proves a separate mark.
    h.RunTo(200);
    ads.ShowAd("menu");
    EXPECT_FALSE(h.TakeShows().empty());
    h.RunTo(210);
    ads.ShowAd("settings");
    EXPECT_EQ(!h.TakeShows().empty(), c.secondDue);
  }
}

TEST_F(AdControllerTest, IvrRotatesInterstitialVideoAndRewardedAtIntervals) {
  JAdController& ads = hub.Configured(Record(PageWith("levelCom", "ivr")));
  // Due times are 61 s apart, one past the interval. The early call at 100 must not restart the
  // wait either: 122 is counted from the attempt at 61.
  const std::vector<std::pair<double, Shows>> steps = {
      {61, {"admob/interstitial", "video/display"}},
      {100, {}},  // not due: the step stays
      {122, {"admob/interstitialVideo", "video/video"}},
      // A rewarded video nobody asked for: played as a plain one, which pays nothing.
      {183, {"video/rewardedVideoUnpaid", "admob/rewardedVideoUnpaid"}},
      {244, {"admob/interstitial", "video/display"}},
  };
  for (const auto& [at, attempts] : steps) {
    SCOPED_TRACE(at);
    hub.RunTo(at);
    ads.ShowAd("levelCom");
    EXPECT_EQ(hub.TakeShows(), attempts);
  }
  ads.currentIVRCount = 0;  // counts as the first step
  // 244 + 61 = 305, so the interval is over again. Without the reset above, this round would have
  // tried the plain videos.
  hub.RunTo(305);
  ads.ShowAd("levelCom");
  EXPECT_EQ(hub.TakeShows(), (Shows{"admob/interstitial", "video/display"}));
}

TEST_F(AdControllerTest, PageNamesMapToTheirOwnFieldOnly) {
  JAdController& ads =
      hub.Configured(Record("menu:0|settings:0|levelSel:0|upgrade:0|store:0|loading:ON|modeSel:0|"
                            "levelCom:0|levelFail:0|gameWin:0|paused:0|other:ChartBoost"));
  // The record gives a showing code to other alone. Names are case-sensitive, so "Other" finds
  // nothing, and an unknown name is ignored, while "Null" leads to an attempt without being a page
  // of the record.
  const std::pair<const char*, bool> pages[] = {
      {"other", true}, {"Other", false}, {"menu", false}, {"Null", true}, {"nowhere", false}};
  for (const auto& [page, shows] : pages) {
    SCOPED_TRACE(page);
    // Moves 200 s on each time, so that a page without attempts cannot be explained by an
    // interval.
    hub.RunTo(hub.game.rt().clock().time + 200);
    ads.ShowAd(page);
    EXPECT_EQ(!hub.TakeShows().empty(), shows);
  }
}

TEST_F(AdNetworksTest, LoadingAdIgnoresIntervalsUnlessSwitchedOff) {
  // The three spellings of off are the ones that switch it off; an empty value counts as on.
  for (const char* loading : {"ON", "", "off", "OFF", "Off"}) {
    SCOPED_TRACE(std::string("loading '") + loading + "'");
    AdTestHub h;
    JAdController& ads = h.Configured(
        Record(std::string("menu:ad|settings:0|levelSel:0|upgrade:0|store:0|loading:") + loading));
    const bool on = std::string(loading) != "off" && std::string(loading) != "OFF" &&
                    std::string(loading) != "Off";
    for (int i = 0; i < 2; ++i) {  // twice in a row: no interval applies
      ads.ShowAd("loading");
      EXPECT_EQ(h.TakeShows(), (on ? Shows{"admob/interstitial", "video/display"} : Shows{}));
    }
    // Direct ads do not depend on the loading switch, and they try the video network first, the
    // reverse of the loading page.
    ads.ShowDirectAds();
    EXPECT_EQ(h.TakeShows(), (Shows{"video/display", "admob/interstitial"}));
  }
}

TEST_F(AdControllerTest, ShowsAreTracedWithThePageThatAskedAndTheirOutcome) {
  admob.interstitialReady = true;
  JAdController& ads = hub.Configured(Record(PageWith("gameWin", "ad")));
  hub.RunTo(100);
  ads.ShowAd("gameWin");
  ads.ShowDirectAds();
  // The page ad ends with AdMob's success. The direct ad first fails on the video network and then
  // succeeds on AdMob, which makes three entries.
  ASSERT_EQ(hub.shows.size(), 3u);
  EXPECT_EQ(hub.shows[0]["page"], "gameWin");
  EXPECT_EQ(hub.shows[0]["code"], "ad");
  EXPECT_EQ(hub.shows[0]["network"], "admob");
  EXPECT_EQ(hub.shows[0]["shown"], true);
  EXPECT_FALSE(hub.shows[1].contains("page")) << "a direct ad names no page";
  EXPECT_EQ(hub.shows[1]["network"], "video");
  EXPECT_EQ(hub.shows[1]["shown"], false);
  EXPECT_EQ(hub.shows[2]["shown"], true);
}

TEST_F(AdControllerTest, BannerAndRewardsFollowTheirSwitches) {
  struct Case {
    const char *banner, *rewarded;
  };
  // Both "Yes" and "yes" switch a feature on, but capitals do not, so the last case has banner and
  // rewards off.
  for (const Case& c : {Case{"Yes", "Yes"}, Case{"No", "yes"}, Case{"YES", "No"}}) {
    SCOPED_TRACE(std::string(c.banner) + "/" + c.rewarded);
    // Calls are checked on these fakes and not on the fixture's pair, so each case starts with
    // empty lists.
    testing::FakeAdMob a;
    testing::FakeVideoNetwork v;
    AdTestHub h;
    JAdController& ads = h.Build();
    ads.ShowBanner();
    ads.GiveRewards();
    EXPECT_TRUE(a.calls.empty() && v.calls.empty()) << "nothing before the configuration";
    h.poster.Answer(Record(PageWith("menu", "0"), "60|video:45", c.banner, c.rewarded));
    h.game.Frame();
    // Taking up the configuration may itself call the networks, so the lists are emptied before
    // the requests under test.
    a.calls.clear();
    v.calls.clear();
    ads.ShowBanner();
    ads.HideBanner();
    ads.GiveRewards();
    ads.ShowRewardedAdGoolge();
    const bool banner = c.banner == std::string("Yes");
    const bool rewarded = c.rewarded != std::string("No");
    // With the banner off, HideBanner reaches AdMob no more than ShowBanner does. The rewarded
    // switch governs both GiveRewards, which goes to the video network, and the rewarded ad on
    // AdMob.
    Shows admobCalls;
    if (banner) admobCalls = {"ShowBanner", "HideBanner"};
    if (rewarded) admobCalls.push_back("ShowRewardedVideoAd");
    EXPECT_EQ(a.calls, admobCalls);
    EXPECT_EQ(v.calls, rewarded ? Shows{"GiveRewards"} : Shows{});
  }
}

TEST_F(AdControllerTest, ANamedVersionLosesPageAdsAndRewardsButKeepsTheBanner) {
  // The listed version runs first, so the 1.1 round also shows that the static flag does not carry
  // over to a new hub.
  for (const char* version : {"1.0", "1.1"}) {
    SCOPED_TRACE(version);
    testing::FakeAdMob a;
    testing::FakeVideoNetwork v;
    AdTestHub h;
    // Has to come before the configuration, because the version is compared while the record is
    // parsed.
    h.game.rt().platform().SetAppVersion(version);
    JAdController& ads =
        h.Configured(Record(PageWith("menu", "ad"), "60|video:45", "Yes", "Yes", "0.9;1.0"));
    const bool disabled = version == std::string("1.0");
    EXPECT_EQ(JAdController::IsAdsdisable, disabled);
    EXPECT_EQ(JAllCalls::instance->IsAdsDisable(), disabled);
    h.RunTo(200);
    a.calls.clear();
    v.calls.clear();
    ads.ShowAd("menu");
    // The loading page and direct ads ignore intervals, so the disabled flag is what stops them
    // here.
    ads.ShowAd("loading");
    ads.ShowDirectAds();
    ads.GiveRewards();
    EXPECT_EQ(h.TakeShows().empty(), disabled);
    ads.ShowBanner();
    ASSERT_FALSE(a.calls.empty());
    EXPECT_EQ(a.calls.back(), "ShowBanner");
  }
}

TEST(AdControllerDeviceTest, AdsOnlyAboveAndroidFiveOrWhenTheDeviceIsUnknown) {
  // The version is compared by number: 10 counts as above 5, and 5.1 passes where 5.0.2 and a bare
  // 5 do not. The API level is not used in its place: with no version before it, API-1 counts as
  // unknown, which enables ads.
  const std::pair<const char*, bool> cases[] = {
      {"Android OS 9 / API-28 (PPR1.180610.011)", true},
      {"Android OS 10 / API-29 (QKQ1.190910.002)", true},
      {"Android OS 5.1 / API-22 (LMY47D)", true},
      {"Android OS 8.1.0 / API-27 (OPM1.171019.011)", true},
      {"Android OS 5.0.2 / API-21 (LRX22G)", false},
      {"Android OS 5 / API-21", false},
      {"Android OS 4.4.4 / API-19 (KTU84P)", false},
      {"4.4", false},
      {"7", true},
      {"Linux 6.1.0-18-amd64", true},
      {"Android OS  / API-1", true},
      {"", true},
  };
  for (const auto& [os, enabled] : cases) {
    SCOPED_TRACE(os);
    AdTestHub h;
    h.game.rt().platform().SetOperatingSystem(os);
    EXPECT_EQ(h.Build().ShouldEnableAds(), enabled);
  }
}

TEST(AdControllerDeviceTest, OnlyAnEnabledDeviceStartsTheNetworksAndServices) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    testing::FakeAdMob a;
    testing::FakeVideoNetwork v;
    AdTestHub h;
    h.game.rt().platform().SetOperatingSystem(enabled ? "Android OS 9 / API-28"
                                                      : "Android OS 4.4 / API-19");
    JAdController& ads = h.Configured(Record(PageWith("menu", "0")));
    // Gives the start-up half a second to reach the networks before their calls are compared.
    h.game.Run(0.5f);
    // On a device that is not enabled the parent object is inactive and neither network gets a
    // call, not even to initialize.
    EXPECT_EQ(ads.adsHandler->adsParent->activeSelf(), enabled);
    EXPECT_EQ(v.calls, enabled ? Shows{"Initialize"} : Shows{});
    EXPECT_EQ(a.calls, enabled ? (Shows{"InitializeAll", "CreateBanner"}) : Shows{});
  }
}

TEST(AdControllerStartTest, TheConfigurationComesFromTheServerOrElseThePackagedRecord) {
  enum class Server { kAnswers, kFails, kNeverAnswers };
  struct Case {
    Server server;
    const char* source;
    const char* logged;
    float waited;
  };
  // waited is the time by which the configuration should be settled: a second for an answer or an
  // error, the full time limit for a silent server.
  const Case cases[] = {
      {Server::kAnswers, "server", "", 1},
      {Server::kFails, "default", "configuration request: HTTP 404", 1},
      {Server::kNeverAnswers, "default", "configuration request: no answer within 20 s",
       JAdController::kConfigWaitSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    log::Capture log;
    AdTestHub h;
    // This is the packaged record. Its sno 3 and menu code "c" differ from the server's 9 and
    // "ad", so the checks can tell which one was used.
    JAdController& ads = h.Build("sno:3#x#y#z#adspages:menu:c");
    if (c.server == Server::kAnswers) h.poster.Answer("sno:9#x#y#z#adspages:menu:ad");
    if (c.server == Server::kFails) {
      h.poster.answer->error = "HTTP 404";
      h.poster.answer->done = true;
    }
    // Stops half a second short of the expected time; the run of one second below then passes it
    // by half a second.
    h.game.Run(c.waited - 0.5f);
    // Applies to the silent server alone; the other two may have settled already.
    EXPECT_TRUE(h.configs.empty() || c.server != Server::kNeverAnswers) << "still waiting";
    h.game.Run(1);
    ASSERT_EQ(h.configs.size(), 1u);
    EXPECT_EQ(h.configs[0]["source"], c.source);
    EXPECT_EQ(h.configs[0]["sno"], c.server == Server::kAnswers ? 9 : 3);
    EXPECT_EQ(ads.adsHelper->adsPages.menu, c.server == Server::kAnswers ? "ad" : "c");
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    // One request in all, so neither an error nor a silent server leads to a second try.
    ASSERT_EQ(h.poster.posts.size(), 1u);
    EXPECT_EQ(h.poster.posts[0].first, "http://studio.test/config");
    EXPECT_EQ(h.poster.posts[0].second, (FormPoster::Fields{{"appid", "parkshiftstudio"}}));
    EXPECT_EQ(ads.imagePathUrl, "http://studio.test/images/");
  }
}

TEST(AdControllerStartTest, AddPushWooshMarksPlayersPastLevelTwoOnce) {
  struct Case {
    int level, before, after;
  };
  // Level 3 is past two and gets the mark, level 2 does not. A negative count is replaced by 1,
  // while a positive one such as 7 counts as marked and is kept.
  for (const Case& c : {Case{3, 0, 1}, Case{2, 0, 0}, Case{3, -4, 1}, Case{5, 7, 7}}) {
    AdTestHub h;
    h.game.prefs().SetInt("Level", c.level);
    h.game.prefs().SetInt("OnTimeAdd", c.before);
    h.Build().AddPushWoosh();
    EXPECT_EQ(h.game.prefs().GetInt("OnTimeAdd"), c.after) << c.level << "/" << c.before;
  }
}

}  // namespace
}  // namespace ps
