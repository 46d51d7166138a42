#include <gtest/gtest.h>

#include "autopilot/outcome.h"
#include "tests/autopilot/autopilot_run.h"
#include "tests/autopilot/fixture_content.h"

namespace ps::testing {
namespace {

// The hand-built first level: from the spawn at (0, -40) straight into the bay at (0, 40).
autopilot::Route Level1Route() {
  autopilot::Route r;
  r.points.push_back({{0, 40}, false});
  r.bay = autopilot::Bay{{0, 0, 40}, 0};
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

}  // namespace
}  // namespace ps::testing
