// The reward flows through the real executable on the test ad networks:
// the splash's hub, the networks' pages tapped by name, a fault profile
// for each run. Rewards come only for videos watched to the end.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_game.h"

namespace ps::e2e {
namespace {

double TimeOf(const nlohmann::json* e) { return e ? e->at("t").get<double>() : -1; }

// A profile file of the test's own; short videos keep the runs short.
std::string Profile(const std::string& name, const std::string& json) {
  const std::string path = TempDir() + "/" + name + ".json";
  std::ofstream(path) << json;
  return "--ad-profile " + path;
}

std::string QuickVideos(const char* reward) {
  const std::string v =
      std::string(R"({"videoSeconds": 3, "loadSeconds": 0.5, "reward": ")") + reward + "\"}";
  return R"({"admob": {"rewardedVideo": )" + v + R"(}, "video": {"rewardedVideo": )" + v + "}}";
}

// From the splash through the privacy and sign-in pages to the menu.
const char* kToMenu = R"(at 5 click continueBtn
at 6 click guestBtn
)";
// On into level 1 with the first car; the loading page's card is closed
// once its close control shows. The level starts at 17.45 s and its 180 s
// run out at 197.47 s.
const std::string kToLevel1 = std::string(kToMenu) + R"(at 8 click playBtn_Menu
at 9 click LevelButton1
at 10 click playBtn_Player
at 13.5 click adCloseBtn
)";
constexpr double kTimeUp = 197.467;

// Once the level runs the HUD hides at each time-out and shows again on a
// continue.
std::vector<double> HudShown(const GameRun& run, bool shown) {
  std::vector<double> at;
  for (auto* e : run.All("active", {{"name", "pauseBtn"}, {"value", shown}}))
    if (TimeOf(e) > 20) at.push_back(TimeOf(e));
  return at;
}

TEST(AdNetworksE2E, ATimeOutsVideoGivesSixtySecondsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    const char* taps;  // after the time-out panel's video button at 199 s
    bool continues;
  };
  for (const Case& c : {
           Case{"watched", "at 202.5 click adCloseBtn\n", true},
           Case{"closed early", "at 200.5 click adSkipBtn\nat 201 click closeSaveMeBtn\n", false},
       }) {
    SCOPED_TRACE(c.name);
    GameRun run = RunGame(kToLevel1 + "at 199 click watchContinueBtn\n" + c.taps + "at 300 quit\n",
                          Profile("quick", QuickVideos("beforeClose")));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto* level = run.Find("level", {{"state", "start"}, {"level", 1}});
    ASSERT_NE(level, nullptr);
    const auto* video = run.Find("adpage", {{"kind", "rewardedVideo"}, {"state", "open"}});
    ASSERT_NE(video, nullptr);
    EXPECT_NEAR(TimeOf(video), 199, 0.05);
    EXPECT_EQ(run.All("reward").size(), c.continues ? 1u : 0u);
    const std::vector<double> hidden = HudShown(run, false);
    ASSERT_FALSE(hidden.empty());
    EXPECT_NEAR(hidden[0], kTimeUp, 0.05);
    if (c.continues) {
      EXPECT_EQ(run.Find("reward")->at("to"), "GameManager");
      EXPECT_EQ(HudShown(run, true).size(), 1u) << "the level goes on";
      // The level stood still under the page; from its close it has 60 s.
      const auto* closed = run.Find("adpage", {{"kind", "rewardedVideo"}, {"state", "closed"}});
      ASSERT_NE(closed, nullptr);
      ASSERT_EQ(hidden.size(), 2u);
      EXPECT_NEAR(hidden[1] - TimeOf(closed), 60, 0.1);
      EXPECT_EQ(run.Find("level", {{"state", "fail"}}), nullptr);
    } else {
      EXPECT_TRUE(HudShown(run, true).empty()) << "the level does not go on";
      const auto* failed = run.Find("level", {{"state", "fail"}});
      ASSERT_NE(failed, nullptr) << "the panel is still there to end the level";
      EXPECT_EQ(failed->at("reason"), "time");
    }
  }
}

// A profile can switch a network off: the time-out's video then comes from
// AdMob's rewarded video, the second network's fallback.
TEST(AdNetworksE2E, WithTheSecondNetworkOffTheVideoComesFromAdMob) {
  GameRun run =
      RunGame(kToLevel1 + "at 199 click watchContinueBtn\nat 202.5 click adCloseBtn\nat 210 quit\n",
              Profile("admobOnly", R"({"video": {"enabled": false},
                          "admob": {"rewardedVideo": {"videoSeconds": 3, "loadSeconds": 0.5}}})"));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // The fallback's ask ends inside the second network's, so it is traced first.
  ASSERT_EQ(run.All("adshow", {{"kind", "rewardedVideo"}}).size(), 2u);
  EXPECT_NE(
      run.Find("adshow", {{"kind", "rewardedVideo"}, {"network", "video"}, {"answer", "noSdk"}}),
      nullptr);
  EXPECT_NE(run.Find("adshow", {{"kind", "rewardedVideo"}, {"network", "admob"}, {"shown", true}}),
            nullptr);
  const auto* page = run.Find("adpage", {{"kind", "rewardedVideo"}, {"state", "open"}});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->at("network"), "admob");
  ASSERT_EQ(run.All("reward").size(), 1u);
  EXPECT_EQ(run.Find("reward")->at("to"), "GameManager");
}

// A locked car takes its six videos; the reward reported before or after
// the close pays once per video either way.
TEST(AdNetworksE2E, AVehicleUnlocksByWatchedVideosInTheMenu) {
  for (const char* when : {"beforeClose", "afterClose"}) {
    SCOPED_TRACE(when);
    std::string script = std::string(kToMenu) + R"(at 8 click playBtn_Menu
at 9 click LevelButton1
at 10.5 click nextPlayerBtn
at 11.5 click watchBtn_Player
at 12.5 click okBtn_VideoPopUp
)";
    // Each video runs 3 s from 12.5 s, the next one asked for 0.5 s after
    // each reward: tap its close once it shows.
    for (int i = 0; i < 6; ++i)
      script += "at " + std::to_string(15.6 + 4 * i) + " click adCloseBtn\n";
    script += "at 45 quit\n";
    GameRun run = RunGame(script, Profile(when, QuickVideos(when)));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.All("adpage", {{"kind", "rewardedVideo"}, {"state", "open"}}).size(), 6u);
    EXPECT_EQ(run.All("reward", {{"to", "Menu"}}).size(), 6u);
    EXPECT_EQ(run.All("pref", {{"key", "WatchNTypeOf2Car"}}).size(), 5u);
    const auto* unlocked =
        run.Find("pref", {{"key", "IsVehicleUnlock2OfMode1"}, {"value", "true"}});
    ASSERT_NE(unlocked, nullptr);
    EXPECT_GT(TimeOf(unlocked), 35);
  }
}

// With nothing ever filling, every ask says why, no page goes up, nothing
// is paid, and each screen goes on: the loading page into the level, the
// time-out panel to its failure.
TEST(AdNetworksE2E, ANeverFillingProfileLeavesEveryFlowWithoutACallbackOrAStuckScreen) {
  GameRun run = RunGame(
      kToLevel1 + R"(at 199 click watchContinueBtn
at 200 click watchContinueBtn
at 201 click closeSaveMeBtn
at 210 quit
)",
      "--ad-profile " + std::string(PARKSHIFT_SOURCE_DIR) + "/content/ads/never_fills.json");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find("adpage", {{"state", "open"}}), nullptr);
  EXPECT_EQ(run.Find("reward"), nullptr);
  const auto* loading = run.Find("adshow", {{"page", "loading"}, {"network", "admob"}});
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->at("shown"), false);
  EXPECT_EQ(loading->at("answer"), "requested: last load failed: No fill");
  const auto* inGame = run.Find("scene", {{"name", "InGame"}});
  ASSERT_NE(inGame, nullptr);
  EXPECT_LT(TimeOf(inGame), 15) << "no card held the loading page";
  auto asks = run.All("adshow", {{"kind", "rewardedVideo"}});
  ASSERT_FALSE(asks.empty());
  for (auto* a : asks) EXPECT_EQ(a->at("shown"), false) << a->dump();
  EXPECT_NE(
      run.Find("adshow", {{"kind", "rewardedVideo"}, {"network", "video"}, {"answer", "notReady"}}),
      nullptr);
  const auto* failed = run.Find("level", {{"state", "fail"}});
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->at("reason"), "time");
}

}  // namespace
}  // namespace ps::e2e
