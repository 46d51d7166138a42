// Every reward video the player can ask for, through the game's own session
// on the test networks with a shipped profile: a player taps the screens'
// controls in turn once they show, closes plain ads as they come, and
// either watches each video to its close or skips it. What a video pays
// is read off the coin counter on screen (the level's HUD while it shows,
// the menu's), and afterwards the game must go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "autopilot/autopilot.h"
#include "autopilot/route.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "levelfile/content.h"
#include "levelfile/level_file.h"
#include "menu/menu_services.h"
#include "tests/e2e/run_game.h"
#include "tests/platform/http/studio_process.h"

namespace ps::e2e {
namespace {

// Shown: active, and no parent scaled away (panels open by scaling in).
bool Visible(GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (t->localScale().x < 0.01f || t->localScale().y < 0.01f) return false;
  return true;
}

Button* Shown(Runtime& rt, const std::string& name) {
  for (GameObject* o : rt.FindAll(name))
    if (Visible(*o))
      if (auto* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

void Press(Button& b) {
  b.OnPointerDown();
  b.OnPointerUp();
}

// A page's close control with no skip control beside it: a card or a
// plain video, which the player closes as soon as it can be.
// With `videosToo`, a rewarded video as well, once it has run to its end.
bool ClosePlainAd(Runtime& rt, bool videosToo) {
  Button* close = Shown(rt, "adCloseBtn");
  if (!close) return false;
  for (GameObject* skip : rt.FindAll("adSkipBtn"))
    if (!videosToo && skip->transform().parent() == close->transform().parent()) return false;
  Press(*close);
  return true;
}

struct Step {
  std::string tap;
  double notBefore = 0;  // seconds since the start
};

struct Flow {
  const char* name;
  std::vector<Step> steps;
  bool drive = false;    // the autopilot plays level 1 once it is up
  std::size_t paidFrom;  // the step whose tap starts what the video pays
  int paid;              // counter at the end minus counter last seen at that tap
  int rewards;           // reward callbacks
  // The game went on after the flow: an event after the last video closed.
  std::string thenEv;
  nlohmann::json thenMatch;
  bool watchAll = false;  // every video is watched to its end, none by a step
};

struct Outcome {
  GameRun run;
  std::size_t tapped = 0;
  int counterAtFrom = -1, counterAtEnd = -1;
  bool pageUpAtEnd = false;
};

// The coin counter the player sees; -1 while none shows.
int Coins(Runtime& rt) {
  for (const char* name : {"coinsText", "coinsTxt"})
    for (GameObject* o : rt.FindAll(name))
      if (const Text* t = o->GetComponent<Text>(); t && Visible(*o) && !t->text.empty())
        return std::stoi(t->text);
  return -1;
}

Outcome Play(const Flow& f, const std::string& profile) {
  const std::string dir = TempDir();
  app::Options o;
  o.headless = true;
  o.prefsPath = dir + "/prefs.sqlite3";
  o.tracePath = dir + "/run.jsonl";
  o.adProfilePath = std::string(PARKSHIFT_SOURCE_DIR) + "/content/ads/" + profile + ".json";
  o.quitAfter = 320;
  const levels::ParseResult level = levels::ReadLevel(ContentDir(), 1);
  Outcome out;
  if (!level.level) return out;
  const autopilot::Route route = autopilot::RouteOf(*level.level);
  // Each session is an application start: the run's own values begin anew.
  GameData::startTime = 0;
  MenuServices::countSBig = 0;
  std::ostringstream log, err;
  {
    app::Session session(o, log, err);
    autopilot::Autopilot* pilot = nullptr;
    double lastTap = 0, doneAt = -1, pageUpAt = -1;
    session.SetFrameHook([&](Runtime& rt) {
      const double now = rt.clock().unscaledTime;
      if (f.drive && !pilot && rt.scenes().activeScene() == "InGame" && rt.Find("coinsText")) {
        pilot = &rt.CreateObject("Autopilot").AddComponent<autopilot::Autopilot>();
        pilot->route = route;
      }
      const int shown = Coins(rt);
      if (shown >= 0) out.counterAtEnd = shown;
      if (ClosePlainAd(rt, f.watchAll)) return true;
      if (out.tapped < f.steps.size()) {
        const Step& s = f.steps[out.tapped];
        // Under a full-screen ad only the ad's own controls can be reached.
        const bool reachable = !session.adPages().FullScreenUp() || s.tap.starts_with("ad");
        Button* b =
            reachable && now >= s.notBefore && now >= lastTap + 1 ? Shown(rt, s.tap) : nullptr;
        if (b) {
          if (out.tapped == f.paidFrom) out.counterAtFrom = std::max(out.counterAtEnd, 0);
          Press(*b);
          lastTap = now;
          if (++out.tapped == f.steps.size()) doneAt = now;
        }
      }
      out.pageUpAtEnd = session.adPages().FullScreenUp();
      // Long enough after the last tap, and after any page that came up
      // meanwhile, for what they lead to (a page that stays ends at quitAfter).
      if (out.pageUpAtEnd) pageUpAt = now;
      return doneAt < 0 || now < std::max(doneAt, pageUpAt) + 12;
    });
    out.run.exitCode = session.Run();
  }
  out.run.stderrText = err.str();
  std::ifstream in(dir + "/run.jsonl");
  for (std::string line; std::getline(in, line);)
    out.run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Step> kToMenu = {{"continueBtn", 5}, {"guestBtn", 6}};
const std::vector<Step> kToLevel1 =
    Then(kToMenu, {{"playBtn_Menu", 8}, {"LevelButton1"}, {"playBtn_Player"}});
// Level 1 started late enough that its completion's next button offers the
// play bonus (a minute after the game's start).
const std::vector<Step> kToLevel1Late =
    Then(kToMenu, {{"playBtn_Menu", 40}, {"LevelButton1"}, {"playBtn_Player"}});
const std::vector<Step> kToShop = Then(kToMenu, {{"store_Menu", 8}});
const std::vector<Step> kToLevelList = Then(kToMenu, {{"playBtn_Menu", 8}});
// The level's countdown runs out at 197.5 s.
const Step kTimeOut = {"watchCoinsBtn_SaveMe", 199};

TEST(RewardFlowsE2E, EachRewardVideoPaysOnceWatchedAndNothingSkippedAndTheGameGoesOn) {
  const Step levelFailedHome = {"homeBtn_Fail"};
  const std::vector<Step> luckyBoxToMenu = {{"luckyBox1"}, {"claimBtn_Lucky"}};
  const nlohmann::json menu = {{"name", "Menu"}};
  const std::vector<Flow> flows = {
      // The time-out panel's coin video; the panel stays up for the choice.
      {"level coins, watched",
       Then(kToLevel1, {kTimeOut, {"adCloseBtn"}, {"closeSaveMeBtn"}, levelFailedHome}), false, 5,
       500, 1, "scene", menu},
      {"level coins, skipped",
       Then(kToLevel1, {kTimeOut, {"adSkipBtn"}, {"closeSaveMeBtn"}, levelFailedHome}), false, 5, 0,
       0, "scene", menu},
      // The play bonus's video claim, then the lucky boxes of a first
      // completion (box 1 holds a prize; the claim pays nothing itself).
      {"play bonus video, watched",
       Then(Then(kToLevel1Late, {{"nextLC"}, {"xcoinsBtn_Minutes"}, {"adCloseBtn"}}),
            luckyBoxToMenu),
       true, 6, 200, 1, "scene", menu},
      // Skipped, the panel stays for the plain claim.
      {"play bonus video, skipped",
       Then(Then(kToLevel1Late,
                 {{"nextLC"}, {"xcoinsBtn_Minutes"}, {"adSkipBtn"}, {"claimBtn_Minutes"}}),
            luckyBoxToMenu),
       true, 6, 100, 0, "scene", menu},
      {"shop coins, watched",
       Then(kToShop, {{"watchCoinsBtn"},
                      {"adCloseBtn"},
                      {"closeBtn_Shop"},
                      {"playBtn_Menu"},
                      {"LevelButton1"},
                      {"playBtn_Player"}}),
       false,
       3,
       500,
       1,
       "level",
       {{"state", "start"}, {"level", 1}}},
      {"shop coins, skipped",
       Then(kToShop, {{"watchCoinsBtn"},
                      {"adSkipBtn"},
                      {"closeBtn_Shop"},
                      {"playBtn_Menu"},
                      {"LevelButton1"},
                      {"playBtn_Player"}}),
       false,
       3,
       0,
       0,
       "level",
       {{"state", "start"}, {"level", 1}}},
      // Level 2 takes two videos in a row; opened, it can be played.
      {"level 2 by videos, watched",
       Then(kToLevelList, {{"LevelButton2"},
                           {"adCloseBtn"},
                           {"adCloseBtn"},
                           {"noBtn"},
                           {"LevelButton2"},
                           {"playBtn_Player"}}),
       false,
       3,
       0,
       2,
       "level",
       {{"state", "start"}, {"level", 2}}},
      // One video, the second skipped: still locked; level 1 plays on.
      {"level 2 by videos, second skipped",
       Then(
           kToLevelList,
           {{"LevelButton2"}, {"adCloseBtn"}, {"adSkipBtn"}, {"LevelButton1"}, {"playBtn_Player"}}),
       false,
       3,
       0,
       1,
       "level",
       {{"state", "start"}, {"level", 1}}},
  };
  for (const char* profile : {"default", "reward_after_close"}) {
    for (const Flow& f : flows) {
      SCOPED_TRACE(std::string(profile) + ": " + f.name);
      Outcome out = Play(f, profile);
      const GameRun& run = out.run;
      ASSERT_EQ(run.exitCode, 0) << run.stderrText;
      ASSERT_EQ(out.tapped, f.steps.size())
          << "stuck before " << f.steps[std::min(out.tapped, f.steps.size() - 1)].tap;
      // Plain ads close on their own here: the steps on a page's controls are the videos.
      std::size_t videos = 0;
      for (const Step& s : f.steps) videos += s.tap == "adCloseBtn" || s.tap == "adSkipBtn";
      EXPECT_EQ(run.All("adpage", {{"kind", "rewardedVideo"}, {"state", "open"}}).size(), videos);
      EXPECT_EQ(run.All("reward").size(), static_cast<std::size_t>(f.rewards));
      EXPECT_EQ(out.counterAtEnd - out.counterAtFrom, f.paid);
      EXPECT_FALSE(out.pageUpAtEnd);
      const auto closed = run.All("adpage", {{"kind", "rewardedVideo"}, {"state", "closed"}});
      ASSERT_FALSE(closed.empty());
      const double lastClose = closed.back()->at("t").get<double>();
      bool wentOn = false;
      for (const auto* e : run.All(f.thenEv, f.thenMatch))
        wentOn |= e->at("t").get<double>() > lastClose;
      EXPECT_TRUE(wentOn) << f.thenEv << " " << f.thenMatch.dump();
    }
  }
}

// The "ivr" rotation's third step plays a rewarded video nobody asked for
// as a reward: watched to its end it must not pay what the menu's last
// request left in its `rewardFor` (here the shop's coins) a second time.
TEST(RewardFlowsE2E, ARotationsRewardedVideoPaysNothingForAnEarlierRequest) {
  const std::string root = TempDir() + "/studio";
  std::filesystem::create_directories(root + "/config");
  {
    std::ifstream in(std::string(PARKSHIFT_SOURCE_DIR) +
                     "/content/studio/config/parkshiftstudio.txt");
    std::string record((std::istreambuf_iterator<char>(in)), {});
    record = std::regex_replace(record, std::regex("settings:0"), "settings:ivr");
    record = std::regex_replace(record, std::regex("interstitial:60"), "interstitial:2");
    // No ads of the main screen's own in between.
    record = std::regex_replace(record, std::regex("menu:ad"), "menu:0");
    ASSERT_NE(record.find("settings:ivr"), std::string::npos);
    std::ofstream(root + "/config/parkshiftstudio.txt", std::ios::binary) << record;
  }
  test::StudioProcess studio({}, root);
  ASSERT_TRUE(studio.running()) << studio.failure();
  setenv("PARKSHIFT_STUDIO_URL", studio.Url("").c_str(), 1);
  // The settings opened again and again: a card, a plain video, then the
  // rotation's rewarded video; every video is watched to its close.
  const Step open = {"settings_Menu"}, close = {"closeBtn_Settings"};
  std::vector<Step> steps = Then(kToShop, {{"watchCoinsBtn"}, {"closeBtn_Shop"}});
  for (int i = 0; i < 5; ++i) steps = Then(steps, {open, close});
  Flow f = {"ivr after the shop's coins", steps, false, 3, 500, 1, "page", {{"name", "Menu"}}};
  f.watchAll = true;
  for (const char* profile : {"default", "reward_after_close"}) {
    SCOPED_TRACE(profile);
    Outcome out = Play(f, profile);
    const GameRun& run = out.run;
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(out.tapped, f.steps.size());
    EXPECT_EQ(run.Find("config")->at("source"), "server");
    std::string asks;
    for (const auto* e : run.All("adshow")) asks += e->dump() + "\n";
    const auto videos = run.All("adpage", {{"kind", "rewardedVideo"}, {"state", "completed"}});
    ASSERT_EQ(videos.size(), 2u) << asks << "the coin video and the rotation's, both to their end";
    EXPECT_NE(run.Find("adshow",
                       {{"page", "settings"}, {"kind", "rewardedVideoUnpaid"}, {"shown", true}}),
              nullptr);
    EXPECT_EQ(run.All("reward").size(), 1u);
    EXPECT_EQ(out.counterAtEnd - out.counterAtFrom, 500);
    EXPECT_FALSE(out.pageUpAtEnd);
  }
  unsetenv("PARKSHIFT_STUDIO_URL");
}

}  // namespace
}  // namespace ps::e2e
