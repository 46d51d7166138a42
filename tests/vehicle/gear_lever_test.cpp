#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources.h"
#include "level/game_manager.h"
#include "tests/support/test_game.h"
#include "vehicle/gear_manager.h"

namespace ps {
namespace {

using testing::TestGame;

// The lever of the real level scene, with the click sounds and the level
// controller's parking calls counted.
class GearLeverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefab click = resources::Load("ButtonClick");
    resources::Register(Prefab("ButtonClick", [this, click](Runtime& rt) -> GameObject& {
      ++clicks;
      return *click.Instantiate(rt);
    }));
  }

  GearManager& Start(int level) {
    game.prefs().SetInt("Level", level);
    game.Load("InGame");
    game.Run(0.1f);  // the start trigger shows the HUD, the lever starts
    gear = game.rt().FindObjectOfType<GearManager>();
    EXPECT_NE(gear, nullptr);
    return *gear;
  }

  Vec3 Knob() const { return gear->gearObj->transform().localPosition(); }
  std::string MarkerAtKnob() const {
    const std::pair<const char*, GameObject*> markers[] = {
        {"P", gear->pointP}, {"R", gear->pointR}, {"D", gear->pointD}, {"notch", gear->pointBtw}};
    for (auto [name, m] : markers) {
      Vec3 d = Knob() - m->transform().localPosition();
      if (d.x * d.x + d.y * d.y < 1e-4f) return name;
    }
    return "";
  }

  // What one press does over the next second: the markers the knob stops
  // at, the gear values in the order they appear, the parking calls.
  struct Moves {
    std::vector<std::string> stops;
    std::vector<int> gears;
    int parkCalls = 0;
  };
  Moves Press(const std::string& button) {
    GameManager& gm = *GameManager::instance;
    gm.parking.isStay = true;  // each parking call then starts a new check
    Moves m;
    std::string at = MarkerAtKnob();
    std::uint64_t check = gm.parking.parkingRoutine.id;
    auto sample = [&] {
      if (m.gears.empty() || m.gears.back() != GearManager::gearisIn)
        m.gears.push_back(GearManager::gearisIn);
      if (gm.parking.parkingRoutine.id != check) {
        check = gm.parking.parkingRoutine.id;
        ++m.parkCalls;
      }
      std::string now = MarkerAtKnob();
      if (!now.empty() && now != at) m.stops.push_back(now);
      at = now;
    };
    clicks = 0;
    game.Click(button);
    sample();
    for (int i = 0; i < 60; ++i) {
      game.Frame();
      sample();
    }
    gm.parking.isStay = false;
    return m;
  }

  // From the D every level but the first starts in.
  void ShiftTo(const std::string& point) {
    if (point == "P") Press("gearP");
    if (point == "R") Press("gearR");
    ASSERT_EQ(gear->currentPoint, point);
  }

  TestGame game;
  GearManager* gear = nullptr;
  int clicks = 0;
};

TEST_F(GearLeverTest, LevelOneOpensWithTheLeverGoingToPAndOtherLevelsInD) {
  struct Case {
    int level;
    const char* point;
    int gear;
  };
  for (Case c : {Case{1, "P", 0}, Case{2, "D", 1}, Case{7, "D", 1}}) {
    SCOPED_TRACE(c.level);
    GearManager::gearisIn = -1;  // left over from an earlier scene
    Start(c.level);
    game.Run(0.3f);
    EXPECT_EQ(gear->currentPoint, c.point);
    EXPECT_EQ(GearManager::gearisIn, c.gear);
    EXPECT_EQ(MarkerAtKnob(), c.point);
    EXPECT_FALSE(GameManager::instance->parking.parkingRoutine)
        << "reaching P outside a bay starts no parking check";
  }
}

TEST_F(GearLeverTest, EachButtonFromEachPositionMovesThroughTheGate) {
  struct Case {
    const char* from;
    const char* button;
    std::vector<std::string> stops;
    std::vector<int> gears;  // as they appear, from the press on
    int clicks;
    int parkCalls;
  };
  const Case cases[] = {
      {"D", "gearP", {"P"}, {0}, 1, 1},
      {"R", "gearP", {"notch", "D", "P"}, {-1, 1, 0}, 2, 1},
      {"P", "gearP", {}, {0}, 1, 0},
      {"D", "gearR", {"notch", "R"}, {1, -1}, 1, 0},
      {"P", "gearR", {"D", "notch", "R"}, {0, -1}, 2, 0},
      {"R", "gearR", {}, {-1}, 1, 0},
      {"P", "gearD", {"D"}, {1}, 1, 0},
      {"R", "gearD", {"notch", "D"}, {-1, 1}, 1, 0},
      {"D", "gearD", {}, {1}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " then " + c.button);
    Start(2);
    ShiftTo(c.from);
    Moves m = Press(c.button);
    EXPECT_EQ(m.stops, c.stops);
    EXPECT_EQ(m.gears, c.gears);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(m.parkCalls, c.parkCalls);
    std::string to = c.stops.empty() ? c.from : c.stops.back();
    EXPECT_EQ(gear->currentPoint, to);
  }
}

TEST_F(GearLeverTest, APressDuringTheFirstStepIsJudgedByTheOldPosition) {
  Start(2);
  ShiftTo("R");
  game.Click("gearD");  // R -> notch -> D
  game.Frame();
  EXPECT_EQ(gear->currentPoint, "R");
  game.Click("gearR");  // still R: only a click, the move to D goes on
  game.Run(0.5f);
  EXPECT_EQ(gear->currentPoint, "D");
  EXPECT_EQ(GearManager::gearisIn, 1);
  EXPECT_EQ(MarkerAtKnob(), "D");
}

}  // namespace
}  // namespace ps
