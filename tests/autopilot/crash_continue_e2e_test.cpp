// A crash past a save point as the player meets it: the autopilot drives
// through the save point into a wall, the crash panel's video is watched to
// the end, and a second autopilot drives the new vehicle from the save point
// to the end of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "autopilot/autopilot.h"
#include "autopilot/outcome.h"
#include "autopilot/route.h"
#include "core/physics.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "levelfile/level_file.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"
#include "tests/support/test_game.h"

namespace ps::testing {
namespace {

const std::string kContent = PARKSHIFT_SOURCE_DIR "/content";

struct Case {
  const char* what;
  int level;
  int savePoint;  // which of the level file's save points the crash comes after
  int family;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

float Flat(Vec3 a, Vec2 b) { return std::hypot(a.x - b.x, a.z - b.y); }

float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab{b.x - a.x, b.y - a.y};
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p.x - a.x - ab.x * t, p.y - a.y - ab.y * t);
}

// What is left of the route from `at`: the points from the end of the leg
// nearest to it on. Level routes start at the spawn.
autopilot::Route RouteFrom(const autopilot::Route& route, Vec2 spawn, Vec2 at) {
  std::size_t leg = 0;
  float best = std::numeric_limits<float>::max();
  Vec2 from = spawn;
  for (std::size_t i = 0; i < route.points.size(); ++i) {
    const float d = ToSegment(at, from, route.points[i].to);
    if (d < best) best = d, leg = i;
    from = route.points[i].to;
  }
  autopilot::Route rest = route;
  rest.points.erase(rest.points.begin(), rest.points.begin() + static_cast<std::ptrdiff_t>(leg));
  return rest;
}

class CrashContinue : public ::testing::TestWithParam<Case> {
 protected:
  autopilot::Autopilot& Pilot(autopilot::Route route) {
    auto& pilot = game.rt().CreateObject("Autopilot").AddComponent<autopilot::Autopilot>();
    pilot.route = std::move(route);
    return pilot;
  }
  // A wall tagged as an obstacle across the way, `ahead` m in front of the vehicle.
  GameObject& WallAhead(float ahead) {
    const Transform& car = GameManager::instance->player->transform();
    Vec3 f = car.forward();
    f.y = 0;
    f = f.Normalized();
    GameObject& wall = game.rt().CreateObject("testWall");
    wall.transform().SetPosition(Vec3{car.position().x, 1, car.position().z} + f * ahead);
    wall.transform().SetEulerAngles({0, car.eulerAngles().y, 0});
    wall.AddComponent<BoxCollider>().size = {10, 2, 0.5f};
    wall.SetTag("Obstacle");
    return wall;
  }

  TestGame game;
};

TEST_P(CrashContinue, TheAutopilotCompletesTheLevelFromTheSavePoint) {
  const Case& c = GetParam();
  const levels::ParseResult read = levels::ReadLevel(kContent, c.level);
  ASSERT_TRUE(read.level) << levels::Describe(levels::LevelPath(kContent, c.level), read.problem);
  const levels::Level& level = *read.level;
  ASSERT_LT(static_cast<std::size_t>(c.savePoint), level.savePoints.size());
  const Vec3 point = level.savePoints[static_cast<std::size_t>(c.savePoint)].position;
  const Vec2 spawnAt{level.spawn.x, level.spawn.z};
  const Vec2 pointAt{point.x, point.z};
  const autopilot::Route route = autopilot::RouteOf(level);

  game.prefs().SetInt("Level", c.level);
  game.prefs().SetInt("CarMode", c.family);
  game.prefs().SetInt("Vehicle", 1);
  game.Load("InGame");
  UiBuilder ui(game.rt());
  BuildTestRewardVideo(ui);  // no ad network in this build: the stand-in plays
  const GameManager& gm = *GameManager::instance;

  autopilot::Autopilot& first = Pilot(route);
  ASSERT_GT(
      game.RunUntil(
          [&] { return GameData::canSavePlayer() && Flat(GameData::savedposition, pointAt) < 1; },
          120),
      0)
      << "the save point was not passed; " << autopilot::OutcomeLine(c.level, first.outcome());
  GameObject& wall = WallAhead(12);
  ASSERT_GT(game.RunUntil([&] { return first.outcome().decided(); }, 10), 0) << "no crash";
  ASSERT_EQ(autopilot::OutcomeLine(c.level, first.outcome()),
            "level " + std::to_string(c.level) + " failed: crash")
      << "the crash panel is up";
  const int stars = GameData::starCollected;

  game.Run(1.1f);  // the panel has popped in
  game.Click("watchSaveBtn");
  game.Run(16.1f);
  game.Click("closeBtn");  // the video's end: the continue
  game.rt().Destroy(wall);
  game.rt().Destroy(first.gameObject());
  const Vec3 dropped = gm.player->transform().position();
  EXPECT_LT(Flat(dropped, pointAt), 0.01f);
  EXPECT_EQ(GameData::starCollected, stars > 2 ? stars - 1 : stars);

  game.Run(1.1f);  // the crash panel has closed
  autopilot::Autopilot& second = Pilot(RouteFrom(route, spawnAt, pointAt));
  game.RunUntil([&] { return second.outcome().decided(); },
                GameManager::LevelTimeFor(c.level) + 60);
  EXPECT_EQ(second.outcome().state, autopilot::Outcome::State::kCompleted)
      << autopilot::OutcomeLine(c.level, second.outcome()) << "; vehicle at "
      << gm.player->transform().position().x << ", " << gm.player->transform().position().y << ", "
      << gm.player->transform().position().z;
}

// Bays and finish lines, save points along and across the way, both families,
// the first and the second save point of a level.
INSTANTIATE_TEST_SUITE_P(Levels, CrashContinue,
                         ::testing::Values(Case{"level2Bay", 2, 0, 1},
                                           Case{"level5TurnedPointRetro", 5, 0, 2},
                                           Case{"level8FinishLine", 8, 0, 1},
                                           Case{"level11SecondPoint", 11, 1, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ps::testing
