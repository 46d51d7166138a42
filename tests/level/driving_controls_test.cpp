/*
 * Tests the driving controls through GameManager in the loaded InGame scene, so the scene's own
 * buttons, sounds and gear are used. Each test calls Start first, since Volume reads through
 * GameManager::instance. Pedal calls only begin a volume ramp; the tests must step the game before
 * the result shows.
 */
#include <gtest/gtest.h>

#include "core/audio.h"
#include "core/ui.h"
#include "level/game_manager.h"
#include "level/gear_state.h"
#include "tests/core/printers.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

class DrivingControlsTest : public ::testing::Test {
 protected:
  GameManager& Start() {
    game.prefs().SetInt("Level", 2);  // the lever starts in D
    game.Load("InGame");
    game.Run(0.2f);
    return *GameManager::instance;
  }
  float Volume() { return GameManager::instance->controls.acceleration->volume; }
  TestGame game;
};

TEST_F(DrivingControlsTest, EachModePlacesTheBrakeAndLocksItsOwnButton) {
  GameManager& gm = Start();
  struct Case {
    int index;
    Vec2 anchor, position;
    bool steering, accel, arrow;  // pressable
  };
  // The button of the chosen mode is the locked one: arrow for 0, accel for 1, steering for 2.
  // Mode 1 comes last because its brake position differs from the other two, so a wrong index
  // falling back to either would show.
  const Case cases[] = {
      {1, {0, 0}, {173, 117}, true, false, true},
      {0, {1, 0}, {-373, 117}, true, true, false},
      {2, {1, 0}, {-373, 117}, false, true, true},
      {1, {0, 0}, {173, 117}, true, false, true},
  };
  // Both entry points must give the same layout, so each runs through the whole table.
  for (auto op : {&GameManager::CheckControl, &GameManager::ChangeController}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.index);
      (gm.*op)(c.index);
      EXPECT_EQ(gm.controls.brakeNormal->anchorMin, c.anchor);
      EXPECT_EQ(gm.controls.brakeNormal->anchorMax, c.anchor);
      EXPECT_EQ(gm.controls.brakeNormal->anchoredPosition(), c.position);
      EXPECT_EQ(gm.controls.steeringBtn->interactable, c.steering);
      EXPECT_EQ(gm.controls.accelBtn->interactable, c.accel);
      EXPECT_EQ(gm.controls.arrowBtn->interactable, c.arrow);
    }
    // Outside 0..2 nothing moves: still the tilt layout of the last row.
    for (int index : {3, -1}) {
      (gm.*op)(index);
      EXPECT_EQ(gm.controls.brakeNormal->anchorMin, (Vec2{0, 0}));
      EXPECT_EQ(gm.controls.brakeNormal->anchoredPosition(), (Vec2{173, 117}));
      EXPECT_FALSE(gm.controls.accelBtn->interactable);
    }
  }
}

TEST_F(DrivingControlsTest, TheAcceleratorInDRaisesTheEngineByAThirdOverAThirdOfASecond) {
  GameManager& gm = Start();
  const float idle = Volume();
  gm.Accelerat();
  // The small allowance lets a float sum that ends just short of the target still count as
  // arrived.
  float took = game.RunUntil([&] { return Volume() >= idle + 0.3f - 1e-4f; }, 1);
  EXPECT_NEAR(took, 0.3f, 2 * TestGame::kFrame);
  game.Run(0.5f);
  EXPECT_NEAR(Volume(), idle + 0.3f, 1e-4f) << "one press is worth 0.3";
  gm.OnReleaseAccel();
  game.Run(0.5f);
  EXPECT_NEAR(Volume(), idle, 1e-4f);
}

TEST_F(DrivingControlsTest, ASecondPressRestartsTheRiseFromWhereItIs) {
  GameManager& gm = Start();
  const float idle = Volume();
  gm.Accelerat();
  game.Run(0.1f);
  const float between = Volume();
  EXPECT_GT(between, idle);
  EXPECT_LT(between, idle + 0.3f);
  gm.Accelerat();
  game.Run(0.5f);
  // The rise is added to the volume at the moment of the press, not to idle: pressed at idle +
  // 0.1, it would end at idle + 0.4.
  EXPECT_NEAR(Volume(), between + 0.3f, 1e-4f);
  for (int i = 0; i < 4; ++i) {
    gm.Accelerat();
    // Each wait outlasts the 0.3 s ramp, so every press gives its full rise until the volume
    // reaches 1.
    game.Run(0.4f);
  }
  EXPECT_EQ(Volume(), 1) << "held at the source's maximum";
}

TEST_F(DrivingControlsTest, OutsideDThePedalLeavesTheEngineAlone) {
  GameManager& gm = Start();
  gm.Accelerat();
  // The ramp has to finish before the shift, or the later exact comparisons would see it still
  // moving.
  game.Run(0.5f);
  const float raised = Volume();
  for (int gear : {0, -1}) {
    SCOPED_TRACE(gear);
    GearState::gearisIn = gear;
    gm.OnReleaseAccel();  // shifted out of D with the pedal down: the raise stays
    game.Run(0.5f);
    EXPECT_EQ(Volume(), raised);
    gm.Accelerat();
    game.Run(0.5f);
    EXPECT_EQ(Volume(), raised);
  }
  // The gear is static and this fixture does not restore it, so it is put back to D for whatever
  // runs next.
  GearState::gearisIn = 1;
}

TEST_F(DrivingControlsTest, TheScenePlaysTheEngineFromTheStartAndTheBrakeOnEachPress) {
  GameManager& gm = Start();
  ASSERT_NE(gm.controls.acceleration, nullptr);
  EXPECT_TRUE(gm.controls.acceleration->isPlaying());
  EXPECT_TRUE(gm.controls.acceleration->loop);
  // Idling below 0.5 leaves room for a full 0.3 rise without touching the maximum of 1.
  EXPECT_LT(Volume(), 0.5f);
  const auto before = gm.controls.brakeSource->playCount();
  gm.OnBrake();
  gm.OnBrake();
  // The count is compared with its earlier value, and two presses with no frame between them still
  // count as two plays.
  EXPECT_EQ(gm.controls.brakeSource->playCount(), before + 2);
  EXPECT_TRUE(gm.controls.brakeSource->isPlaying());
}

}  // namespace
}  // namespace ps
