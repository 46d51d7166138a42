// The level spine through the real executable, as a player would drive it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/run_game.h"

namespace ps::e2e {
namespace {

// A missing event gives -1, so the test below asserts each event it looked up before using its
// time in a difference.
double TimeOf(const nlohmann::json* e) { return e ? e->at("t").get<double>() : -1; }

TEST(LevelSpineE2E, StartPauseResumeAndHomeToTheMenu) {
  GameRun run = RunGame(R"(# pause and resume by the back key, then home through the pause panel
at 3 key Escape
at 5 key Escape
at 8 click pauseBtn
at 9 click homeBtn_Pause
at 16 quit
)",
                        "--scene InGame");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  const auto* inGame = run.Find("scene", {{"name", "InGame"}});
  ASSERT_NE(inGame, nullptr);
  const auto* start = run.Find("level", {{"state", "start"}});
  ASSERT_NE(start, nullptr) << "the start trigger starts the level";
  EXPECT_GE(TimeOf(start), TimeOf(inGame));
  // The start must fall within the scene's first moments: with InGame traced at 0.2 s, a start at
  // 0.3 s is already too late.
  EXPECT_LT(TimeOf(start) - TimeOf(inGame), 0.1);
  EXPECT_NE(run.Find("active", {{"name", "pauseBtn"}, {"value", true}}), nullptr)
      << "the HUD shows at the start";

  auto pauses = run.All("active", {{"name", "pausePanel"}});
  // Escape at 3 opens the panel, Escape at 5 closes it, and pauseBtn at 8 opens it again so that
  // homeBtn_Pause can be clicked. The count is a lower bound, so further toggles do not fail the
  // test.
  ASSERT_GE(pauses.size(), 3u);
  EXPECT_EQ(pauses[0]->at("value"), true);
  EXPECT_NEAR(TimeOf(pauses[0]), 3.0, 0.05);
  EXPECT_EQ(pauses[1]->at("value"), false);
  EXPECT_NEAR(TimeOf(pauses[1]), 5.0, 0.05);
  EXPECT_NE(run.Find("ad", {{"page", "paused"}}), nullptr);

  const auto* home = run.Find("click", {{"name", "homeBtn_Pause"}});
  ASSERT_NE(home, nullptr);
  const nlohmann::json* menu = nullptr;
  // Only a Menu load later than the home click counts, and the last such load is kept.
  for (auto* e : run.All("scene", {{"name", "Menu"}}))
    if (TimeOf(e) > TimeOf(home)) menu = e;
  ASSERT_NE(menu, nullptr) << "home reaches the menu";
  // A click at 9 puts the menu near 14.1, inside the script's quit at 16. A longer way home would
  // need a later quit as well.
  EXPECT_NEAR(TimeOf(menu) - TimeOf(home), 5.1, 0.1);
  EXPECT_NE(run.Find("ad", {{"page", "loading"}}), nullptr);
}

TEST(LevelSpineE2E, ChoicesFromTheCommandLineReachTheLevel) {
  GameRun run = RunGame("at 2 quit\n", "--scene InGame --level 3 --family 2 --vehicle 4");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_NE(run.Find("pref", {{"key", "Level"}, {"value", 3}}), nullptr);
  EXPECT_NE(run.Find("pref", {{"key", "CarMode"}, {"value", 2}}), nullptr);
  EXPECT_NE(run.Find("level", {{"state", "start"}, {"level", 3}}), nullptr);
}

TEST(LevelSpineE2E, ProgressSurvivesBetweenRuns) {
  std::string dir = TempDir();
  std::string prefs = dir + "/keep.sqlite3";
  ASSERT_EQ(RunGame("at 1 quit\n", "--scene InGame --level 5", prefs).exitCode, 0);
  // This run names no level, so the 5 has to come from the prefs file both runs share.
  GameRun second = RunGame("at 1 quit\n", "--scene InGame", prefs);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_NE(second.Find("level", {{"state", "start"}, {"level", 5}}), nullptr)
      << "the stored level is read back";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ps::e2e
