// The menu through the real executable: from the main screen into a level,
// and out of the game by the exit page.
#include <gtest/gtest.h>

#include "tests/e2e/run_game.h"

namespace ps::e2e {
namespace {

// A missing event gives -1 instead of a crash, which throws the differences below far off what
// they expect.
double TimeOf(const nlohmann::json* e) { return e ? e->at("t").get<double>() : -1; }

TEST(MenuE2E, MainScreenToLevelListToShowroomToLevel) {
  GameRun run = RunGame(R"(# pick level 1 and the first rally car, then play
at 1.5 click playBtn_Menu
at 2.5 click LevelButton1
at 3.5 click playBtn_Player
at 9 quit
)",
                        "--scene Menu");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  std::vector<std::string> pages;
  for (auto* e : run.All("page")) pages.push_back(e->at("name"));
  // The whole list is compared, so an extra page, a repeated one or a different order fails the
  // test.
  EXPECT_EQ(pages, (std::vector<std::string>{"Menu", "LevelSelection", "PlayerSelection"}));
  const auto* list = run.Find("page", {{"name", "LevelSelection"}});
  // A click at 1.5 brings the list up near 2.1, in time for the script's click on LevelButton1 at
  // 2.5.
  EXPECT_NEAR(TimeOf(list) - TimeOf(run.Find("click", {{"name", "playBtn_Menu"}})), 0.6, 0.03);
  EXPECT_NE(run.Find("ad", {{"page", "levelSel"}}), nullptr);
  EXPECT_NE(run.Find("ad", {{"page", "upgrade"}}), nullptr);

  const auto* play = run.Find("click", {{"name", "playBtn_Player"}});
  ASSERT_NE(play, nullptr);
  EXPECT_NE(run.Find("pref", {{"key", "Level"}, {"value", 1}}), nullptr);
  EXPECT_NE(run.Find("pref", {{"key", "Vehicle"}, {"value", 1}}), nullptr);
  EXPECT_NE(run.Find("active", {{"name", "loadingPage"}, {"value", true}}), nullptr);
  EXPECT_NE(run.Find("ad", {{"page", "loading"}}), nullptr);
  const auto* inGame = run.Find("scene", {{"name", "InGame"}});
  ASSERT_NE(inGame, nullptr);
  // A click at 3.5 puts the level near 8.0, which leaves about a second for its start to be traced
  // before the quit at 9.
  EXPECT_NEAR(TimeOf(inGame) - TimeOf(play), 4.5, 0.05);
  EXPECT_NE(run.Find("level", {{"state", "start"}, {"level", 1}}), nullptr);
}

TEST(MenuE2E, BackKeyShowsTheExitPageAndQuitEndsTheGame) {
  GameRun run = RunGame(R"(at 1 key Escape
at 1.5 key Escape
at 2 key Escape
at 2.5 click quitBtn
at 5 quit
)",
                        "--scene Menu");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto exits = run.All("active", {{"name", "exitPage"}});
  // One event for each Escape: shown at 1, hidden at 1.5, shown again at 2. The page has to end up
  // open, since quitBtn is clicked at 2.5.
  ASSERT_EQ(exits.size(), 3u);
  EXPECT_EQ(exits[0]->at("value"), true);
  EXPECT_EQ(exits[1]->at("value"), false);
  EXPECT_EQ(exits[2]->at("value"), true);
  EXPECT_NE(run.Find("quit"), nullptr);
  const auto* end = run.Find("end");
  ASSERT_NE(end, nullptr);
  // The game must end by itself and not by the script's quit at 5, so the end has to come before
  // 3, within half a second of the click.
  EXPECT_EQ(end->at("reason"), "game");
  EXPECT_LT(TimeOf(end), 3);
}

}  // namespace
}  // namespace ps::e2e
