#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "autopilot/outcome.h"
#include "autopilot/route.h"
#include "core/log.h"
#include "levelfile/level_file.h"
#include "menu/menu.h"
#include "tests/autopilot/autopilot_run.h"
#include "tests/autopilot/fixture_content.h"

namespace ps::testing {
namespace {

// The hand-built first level: from the spawn at (0, -40) straight into the bay at (0, 40).
autopilot::Route Level1Route() {
  autopilot::Route r;
  r.points.push_back({{0, 40}, false});
  r.bay.emplace().position = {0, 0, 40};
  return r;
}

// The level scene reads its levels from content; this one holds the first level only.
class Level1Content : public ::testing::Test {
 protected:
  Level1Content() { content.AddLevel(1, FixtureContent::kLevel1); }
  FixtureContent content;
};

struct Driver {
  const char* what;
  int family;
};

class AutopilotLevel1 : public ::testing::TestWithParam<Driver> {
 protected:
  AutopilotLevel1() { content.AddLevel(1, FixtureContent::kLevel1); }
  FixtureContent content;
};

TEST_P(AutopilotLevel1, ParksVehicleOneWithAFifthOfTheTimeLeft) {
  TestGame game;
  AutopilotRun run = PlayLevel(game, 1, GetParam().family, 1, Level1Route());
  ASSERT_EQ(run.outcome.state, autopilot::Outcome::State::kCompleted)
      << autopilot::OutcomeLine(1, run.outcome);
  EXPECT_LE(run.outcome.seconds, 0.8f * run.levelTime) << autopilot::OutcomeLine(1, run.outcome);
  EXPECT_GT(run.outcome.score, 0) << autopilot::OutcomeLine(1, run.outcome);
  EXPECT_GE(run.outcome.stars, 1);
}

INSTANTIATE_TEST_SUITE_P(Families, AutopilotLevel1,
                         ::testing::Values(Driver{"rally", 1}, Driver{"retro", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Level1Content, LevelWithoutARouteFailsAtOnce) {
  TestGame game;
  AutopilotRun run = PlayLevel(game, 1, 1, 1, {});
  EXPECT_EQ(autopilot::OutcomeLine(1, run.outcome), "level 1 failed: no route");
}

TEST_F(Level1Content, RouteIntoAWallEndsStuckNotHanging) {
  TestGame game;
  autopilot::Route r;
  r.points.push_back({{60, -40}, false});  // beyond the right wall
  AutopilotRun run = PlayLevel(game, 1, 1, 1, r);
  EXPECT_EQ(autopilot::OutcomeLine(1, run.outcome), "level 1 failed: stuck for 20 s");
}

// Level files built to crash a reader (one nested 150000 arrays deep, one
// whose number wraps to 3 in a 32-bit int) are only unavailable levels: the
// menu's list opens over them and the good level still plays to the end.
TEST_F(Level1Content, BadLevelFilesLeaveTheMenuAndTheOtherLevelsPlayable) {
  std::ifstream in(FixtureContent::kLevel1);
  std::string wrapped(std::istreambuf_iterator<char>(in), {});
  const std::string one = "\"number\": 1,";
  wrapped.replace(wrapped.find(one), one.size(), "\"number\": 4294967299,");
  std::ofstream(levels::LevelPath(content.dir(), 3)) << wrapped;
  std::string deep = wrapped;
  deep.replace(deep.find("4294967299"), 10, "2");
  const std::string stars = "\"stars\": [[0, 1, -15]]";
  deep.replace(deep.find(stars), stars.size(),
               "\"stars\": " + std::string(150000, '[') + std::string(150000, ']'));
  std::ofstream(levels::LevelPath(content.dir(), 2)) << deep;
  log::Capture log;
  TestGame game;
  game.Load("Menu");
  game.Run(1.2f);
  game.Click("playBtn_Menu");
  game.Run(1.2f);
  ASSERT_NE(Menu::instance, nullptr);
  EXPECT_EQ(Menu::instance->screens.currentPage, "LevelSelection");
  EXPECT_FALSE(game.IsActive("unavailableObj1"));
  EXPECT_TRUE(game.IsActive("unavailableObj2"));
  EXPECT_TRUE(game.IsActive("unavailableObj3"));
  EXPECT_TRUE(log.Contains("level02.json: (file): nested deeper than 16"));
  EXPECT_TRUE(log.Contains("level03.json: number: expected an integer from 1 to 99"));

  AutopilotRun run = PlayLevel(game, 1, 1, 1, Level1Route());
  EXPECT_EQ(run.outcome.state, autopilot::Outcome::State::kCompleted)
      << autopilot::OutcomeLine(1, run.outcome);
}

}  // namespace
}  // namespace ps::testing
