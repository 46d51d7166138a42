/*
 * Loads the real level scene and works its driving controls by object name, the way a player
 * would. Clicks on the mode buttons rearrange the steering controls, and the tests compare screen
 * rectangles taken before and after. Held pedals go through the control commands to the button,
 * then over the next frames to the player's vehicle, where throttle, movement and engine sound are
 * read. Start has to come first in each test, since it loads the scene that all names are looked
 * up in.
 */
#include <gtest/gtest.h>

#include "core/audio.h"
#include "core/ui.h"
#include "core/vehicle.h"
#include "level/game_manager.h"
#include "platform/desktop/control_input.h"
#include "tests/core/printers.h"
#include "tests/support/test_game.h"
#include "vehicle/gear_manager.h"

namespace ps {
namespace {

using testing::TestGame;

// The driving controls as the level scene lays them out.
class DrivingSceneTest : public ::testing::Test {
 protected:
  // The steering mode lives in process-wide settings, so each test begins and ends with the
  // defaults.
  DrivingSceneTest() { VehicleSettings::Shared() = VehicleSettings{}; }
  ~DrivingSceneTest() override { VehicleSettings::Shared() = VehicleSettings{}; }

  // The level number is read from the preferences, so it is stored before the scene loads. The 0.2
  // s let the controls start and take their first layout.
  void Start(int level = 2) {
    game.prefs().SetInt("Level", level);
    game.Load("InGame");
    game.Run(0.2f);
  }
  UiRect RectOf(const std::string& name) { return ComputeRect(*game.Find(name)); }
  // A press lasts until the matching call with false; time has to be run separately for the pedal
  // to rise or fall.
  void Hold(const std::string& name, bool down) {
    ControlCommand c;
    c.type = down ? ControlCommand::Type::kPress : ControlCommand::Type::kRelease;
    c.target = name;
    ApplyControlCommands(game.rt(), {c});
  }

  TestGame game;
};

// Only the min corners are compared, so two controls of different size can still count as being in
// the same place.
void ExpectSameCorner(const UiRect& a, const UiRect& b) {
  EXPECT_NEAR(a.min.x, b.min.x, 1e-3f);
  EXPECT_NEAR(a.min.y, b.min.y, 1e-3f);
}
void ExpectSameRect(const UiRect& a, const UiRect& b) {
  ExpectSameCorner(a, b);
  EXPECT_NEAR(a.max.x, b.max.x, 1e-3f);
  EXPECT_NEAR(a.max.y, b.max.y, 1e-3f);
}

TEST_F(DrivingSceneTest, ArrowsToTiltAndBackMovesTheBrakeAcrossAndLeavesTheHandbrake) {
  Start();
  // These are copies taken in arrow mode; later clicks move the controls, not these rectangles.
  const UiRect brakeRight = RectOf("brakeButton");
  const UiRect left = RectOf("leftButton");
  const UiRect handbrake = RectOf("handbrakeButton");
  EXPECT_GT(brakeRight.min.x, 640) << "beside the gas";
  EXPECT_FALSE(game.IsActive("steeringWheel"));
  // The button of the mode in use cannot be clicked, so it also tells which mode is on.
  EXPECT_FALSE(game.Find("arrowBtn")->GetComponent<Button>()->interactable);

  game.Click("accelBtn");  // tilt
  // The rectangles are read only after a frame has passed since the click.
  game.Frame();
  const UiRect brakeLeft = RectOf("brakeButton");
  EXPECT_LT(brakeLeft.max.x, 640) << "in the arrows' corner";
  EXPECT_FLOAT_EQ(brakeLeft.min.y, brakeRight.min.y);
  EXPECT_FALSE(game.IsActive("leftButton"));
  EXPECT_FALSE(game.IsActive("rightButton"));
  ExpectSameCorner(RectOf("handbrakeButton"), left);  // in the left arrow's place
  EXPECT_LT(RectOf("handbrakeButton").max.x, brakeLeft.min.x) << "the two do not overlap";
  EXPECT_FALSE(game.Find("accelBtn")->GetComponent<Button>()->interactable);

  game.Click("arrowBtn");
  game.Frame();
  ExpectSameRect(RectOf("brakeButton"), brakeRight);
  EXPECT_TRUE(game.IsActive("leftButton"));
  EXPECT_TRUE(game.IsActive("rightButton"));
  // Going back is not a full undo: the brake returns to its first place, the handbrake does not.
  // The check below shows that its first place was a different one, so this cannot pass by chance.
  ExpectSameCorner(RectOf("handbrakeButton"), left);  // stays where tilt put it
  EXPECT_GT(handbrake.min.y, left.max.y) << "it started above the arrows";
  EXPECT_FALSE(VehicleSettings::Shared().tiltSteering);
}

TEST_F(DrivingSceneTest, TheWheelModeShowsTheWheelInTheArrowsPlace) {
  Start();
  const UiRect brakeRight = RectOf("brakeButton");
  // Going through tilt first moves the brake away, so finding it in its old place shows that wheel
  // mode puts it back as well.
  game.Click("accelBtn");
  game.Click("steeringBtn");
  game.Frame();
  EXPECT_TRUE(game.IsActive("steeringWheel"));
  EXPECT_FALSE(game.IsActive("leftButton"));
  ExpectSameRect(RectOf("brakeButton"), brakeRight);
  EXPECT_LT(RectOf("steeringWheel").max.x, 640);
  EXPECT_FALSE(game.Find("steeringBtn")->GetComponent<Button>()->interactable);
}

TEST_F(DrivingSceneTest, TheControlsHideWithTheHudAndLetGo) {
  Start();
  // The pedal is never released by a command here; hiding it has to do that.
  Hold("gasButton", true);
  game.Run(0.5f);
  GameManager::instance->HideAllInGameContent();
  // A released pedal needs 0.2 s to fall from 1 to 0, so a throttle of 0 after 0.1 s means it was
  // dropped at once. It also shows that the hidden controls' values still reach the car.
  game.Run(0.1f);
  EXPECT_FALSE(game.IsActive("gasButton"));
  EXPECT_FALSE(game.IsActive("directionImage")) << "the sign's arrow hides with the HUD";
  auto* car = GameManager::instance->player->GetComponentInChildren<VehicleController>();
  EXPECT_EQ(car->throttleInput, 0) << "a hidden pedal is let go";
  GameManager::instance->ShowAllInGameContent();
  EXPECT_TRUE(game.IsActive("gasButton"));
  EXPECT_TRUE(game.IsActive("directionImage"));
  // Showing the HUD must not switch on every control: the wheel was off in arrow mode before the
  // hiding and remains so.
  EXPECT_FALSE(game.IsActive("steeringWheel")) << "the mode's choice of controls stays";
}

TEST_F(DrivingSceneTest, HoldingTheGasDrivesThePlayerForwardAndPParksTheLever) {
  Start();
  auto* car = GameManager::instance->player->GetComponentInChildren<VehicleController>();
  ASSERT_NE(car, nullptr);
  // Position and heading are taken before the press; projecting the movement on that first heading
  // keeps sideways or backward motion from counting.
  const Vec3 from = car->transform().position();
  const Vec3 ahead = car->transform().forward();
  const float idle = GameManager::instance->controls.acceleration->volume;

  Hold("gasButton", true);
  game.Run(2);
  const Vec3 moved = car->transform().position() - from;
  EXPECT_GT(Dot(moved, ahead), 3) << "metres forward";
  EXPECT_GT(car->forwardSpeed(), 1);
  // The acceleration sound is compared with its own idle volume: full gas adds 0.3 to whatever the
  // scene starts with.
  EXPECT_NEAR(GameManager::instance->controls.acceleration->volume, idle + 0.3f, 1e-4f);
  Hold("gasButton", false);

  // Longer than the pedal's 0.2 s fall, so the throttle is exactly 0 before the lever is moved.
  game.Run(0.3f);
  EXPECT_EQ(car->throttleInput, 0);
  game.Click("gearP");
  game.Run(0.3f);
  // Level 2 starts in D, where this value is 1, so 0 shows that the lever really arrived in P.
  EXPECT_EQ(GearManager::gearisIn, 0);
  auto* gear = game.rt().FindObjectOfType<GearManager>();
  EXPECT_EQ(gear->currentPoint, "P");
}

}  // namespace
}  // namespace ps
