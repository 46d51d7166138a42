// Ad flows that need a level played to its end or to a crash: the game's
// own session in this process, from the splash through the menu, with the
// autopilot at the wheel once the level is up and the test networks'
// pages tapped as a player would, when they offer their controls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/session.h"
#include "autopilot/autopilot.h"
#include "autopilot/route.h"
#include "core/physics.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "levelfile/content.h"
#include "levelfile/level_file.h"
#include "tests/e2e/run_game.h"
#include "tests/platform/http/studio_process.h"

namespace ps::e2e {
namespace {

using Trace = std::vector<nlohmann::json>;

// Taps the first active button of that name; false when there is none.
bool Tap(Runtime& rt, const std::string& name) {
  for (GameObject* o : rt.FindAll(name))
    if (o->activeInHierarchy())
      if (auto* b = o->GetComponent<Button>()) {
        b->OnPointerDown();
        b->OnPointerUp();
        return true;
      }
  return false;
}

struct Played {
  int exitCode = -1;
  Trace trace;
  std::vector<const nlohmann::json*> All(const std::string& ev, const nlohmann::json& match = {}) {
    std::vector<const nlohmann::json*> out;
    for (const auto& e : trace) {
      if (e.value("ev", "") != ev) continue;
      bool all = true;
      for (const auto& [k, v] : match.items()) all = all && e.contains(k) && e[k] == v;
      if (all) out.push_back(&e);
    }
    return out;
  }
};

// Level 1 through the menu: `playAt` is when the menu's play button is
// pressed; `each` runs after every frame of the level with its controller.
Played PlayLevel1(double playAt, double quitAt,
                  const std::function<void(Runtime&, GameManager&)>& each) {
  const std::string dir = TempDir();
  const auto t = [](double s) { return std::to_string(s); };
  std::ofstream(dir + "/run.script") << "at 5 click continueBtn\nat 6 click guestBtn\n"
                                     << "at " << t(playAt) << " click playBtn_Menu\n"
                                     << "at " << t(playAt + 1) << " click LevelButton1\n"
                                     << "at " << t(playAt + 2) << " click playBtn_Player\n"
                                     << "at " << t(quitAt) << " quit\n";
  app::Options o;
  o.headless = true;
  o.prefsPath = dir + "/prefs.sqlite3";
  o.scriptPath = dir + "/run.script";
  o.tracePath = dir + "/run.jsonl";
  const levels::ParseResult level = levels::ReadLevel(ContentDir(), 1);
  Played played;
  if (!level.level) return played;
  const autopilot::Route route = autopilot::RouteOf(*level.level);
  std::ostringstream out, err;
  {
    app::Session session(o, out, err);
    autopilot::Autopilot* pilot = nullptr;
    session.SetFrameHook([&](Runtime& rt) {
      // The loading page's card, and any page later: closed once it can be.
      Tap(rt, "adCloseBtn");
      if (GameManager::instance && rt.scenes().activeScene() == "InGame") {
        if (!pilot) {
          pilot = &rt.CreateObject("Autopilot").AddComponent<autopilot::Autopilot>();
          pilot->route = route;
        }
        each(rt, *GameManager::instance);
      }
      return true;
    });
    played.exitCode = session.Run();
  }
  std::ifstream in(dir + "/run.jsonl");
  for (std::string line; std::getline(in, line);)
    played.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return played;
}

double TimeOf(const nlohmann::json* e) { return e ? e->at("t").get<double>() : -1; }

// The packaged record gives "levelCom" the code "ad", an interstitial at
// most once a minute: a level won within the first minute shows none, one
// won later does.
TEST(AdFlowsE2E, ALevelComInterstitialComesUnderItsIntervalAndNotBefore) {
  struct Case {
    double playAt;
    bool shown;
  };
  for (const Case c : {Case{8, false}, Case{70, true}}) {
    SCOPED_TRACE(c.playAt);
    Played run = PlayLevel1(c.playAt, c.playAt + 40, [](Runtime&, GameManager&) {});
    ASSERT_EQ(run.exitCode, 0);
    auto won = run.All("level", {{"state", "complete"}});
    ASSERT_EQ(won.size(), 1u) << "the autopilot wins level 1";
    auto asked = run.All("ad", {{"page", "levelCom"}});
    ASSERT_EQ(asked.size(), 1u);
    auto shows = run.All("adshow", {{"page", "levelCom"}});
    auto cards = run.All("adpage", {{"kind", "interstitial"}, {"state", "open"}});
    if (c.shown) {
      // The loading page used AdMob's card, which is asked for again only
      // now: the second network's card stands in.
      ASSERT_EQ(shows.size(), 2u);
      EXPECT_EQ(shows[0]->at("network"), "admob");
      EXPECT_EQ(shows[0]->at("answer"), "requested");
      EXPECT_EQ(shows[1]->at("network"), "video");
      EXPECT_EQ(shows[1]->at("kind"), "display");
      EXPECT_EQ(shows[1]->at("shown"), true);
      EXPECT_EQ(shows[1]->at("code"), "ad");
      ASSERT_EQ(cards.size(), 2u) << "the loading page's card, then the level's";
      EXPECT_EQ(cards[1]->at("network"), "video");
      // Within the page's random wait after the completion panel asks.
      EXPECT_GT(TimeOf(cards[1]), TimeOf(asked[0]));
      EXPECT_LT(TimeOf(cards[1]), TimeOf(asked[0]) + 1);
    } else {
      EXPECT_TRUE(shows.empty()) << "within the interval nothing is asked of the networks";
      EXPECT_EQ(cards.size(), 1u) << "only the loading page's card";
    }
  }
}

// A wall across the way once the save point is passed: the crash's continue
// asks the second network straight, so it plays even with the
// configuration's reward videos switched off.
TEST(AdFlowsE2E, TheCrashContinueReachesTheSecondNetworkWithTheRewardSwitchOff) {
  const std::string root = TempDir() + "/studio";
  std::filesystem::create_directories(root + "/config");
  {
    std::ifstream in(std::string(PARKSHIFT_SOURCE_DIR) +
                     "/content/studio/config/parkshiftstudio.txt");
    std::string record((std::istreambuf_iterator<char>(in)), {});
    record = std::regex_replace(record, std::regex("rewardedvideo:Yes"), "rewardedvideo:No");
    ASSERT_NE(record.find("rewardedvideo:No"), std::string::npos);
    std::ofstream(root + "/config/parkshiftstudio.txt", std::ios::binary) << record;
  }
  test::StudioProcess studio({}, root);
  ASSERT_TRUE(studio.running()) << studio.failure();
  setenv("PARKSHIFT_STUDIO_URL", studio.Url("").c_str(), 1);

  bool walled = false, tapped = false, coinsAsked = false;
  double crashedAt = -1;
  Played run = PlayLevel1(8, 80, [&](Runtime& rt, GameManager& gm) {
    const double now = rt.clock().unscaledTime;
    if (!walled && GameData::canSavePlayer() && gm.player) {
      walled = true;
      const Transform& car = gm.player->transform();
      Vec3 f = car.forward();
      f.y = 0;
      GameObject& wall = rt.CreateObject("testWall");
      wall.transform().SetPosition(Vec3{car.position().x, 1, car.position().z} +
                                   f.Normalized() * 12);
      wall.transform().SetEulerAngles({0, car.eulerAngles().y, 0});
      wall.AddComponent<BoxCollider>().size = {10, 2, 0.5f};
      wall.SetTag("Obstacle");
    }
    auto* pilot = rt.FindObjectOfType<autopilot::Autopilot>();
    if (crashedAt < 0 && pilot && pilot->outcome().decided()) crashedAt = now;
    // The crash panel's video once the panel is in, then (the continue
    // earned) a coin video of the level, which the switch keeps off.
    if (crashedAt >= 0 && !tapped && now > crashedAt + 1.5) tapped = Tap(rt, "watchSaveBtn");
    if (tapped && !coinsAsked && gm.rewardFor.empty()) {
      coinsAsked = true;
      gm.OnWatchToGetCoins();
    }
  });
  unsetenv("PARKSHIFT_STUDIO_URL");
  ASSERT_EQ(run.exitCode, 0);
  auto config = run.All("config");
  ASSERT_EQ(config.size(), 1u);
  EXPECT_EQ(config[0]->at("source"), "server");
  ASSERT_TRUE(walled) << "the save point was not passed";
  ASSERT_TRUE(tapped) << "no crash panel";
  EXPECT_TRUE(coinsAsked);
  auto videos = run.All("adpage", {{"kind", "rewardedVideo"}, {"state", "open"}});
  ASSERT_EQ(videos.size(), 1u) << "only the continue reaches a network";
  EXPECT_EQ(videos[0]->at("network"), "video");
  auto rewards = run.All("reward", {{"to", "GameManager"}});
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(run.All("level", {{"state", "fail"}}).empty()) << "the level went on";
}

}  // namespace
}  // namespace ps::e2e
