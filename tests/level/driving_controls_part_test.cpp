/*
 * Drives DrivingControls without the game scene: the fixture makes the widgets and the engine
 * sound and hands them over as pointers. The tests then call the control and pedal methods
 * directly and step time, reading the layout and the volume the ramps leave behind.
 */
#include <gtest/gtest.h>

#include "core/audio.h"
#include "core/ui.h"
#include "level/driving_controls.h"
#include "level/gear_state.h"
#include "tests/level/part_fixture.h"

namespace ps {
namespace {

class ControlsPart : public testing::PartTest {
 protected:
  ControlsPart() {
    controls.brakeNormal = &Make<RectTransform>("brake");
    controls.steeringBtn = &Make<Button>("steeringBtn");
    controls.accelBtn = &Make<Button>("accelBtn");
    controls.arrowBtn = &Make<Button>("arrowBtn");
    engine = &Make<AudioSource>("acceleration");
    engine->volume = 0.2f;
    controls.acceleration = engine;
  }
  // The gear is static and outlives the fixture, so it goes back to 1 (D) here, even after a
  // failed check.
  ~ControlsPart() override { GearState::gearisIn = 1; }

  DrivingControls controls{*owner};
  AudioSource* engine = nullptr;
};

TEST_F(ControlsPart, EachModePlacesTheBrakeAndLocksItsOwnButton) {
  const struct {
    int mode;
    Vec2 anchor, position;
    bool steering, accel, arrow;
  } cases[] = {
      {0, {1, 0}, {-373, 117}, true, true, false},
      {1, {0, 0}, {173, 117}, true, false, true},
      {2, {1, 0}, {-373, 117}, false, true, true},
  };
  for (const auto& c : cases) {
    controls.ChangeController(c.mode);
    EXPECT_EQ(controls.brakeNormal->anchorMin, c.anchor) << c.mode;
    EXPECT_EQ(controls.brakeNormal->anchoredPosition(), c.position) << c.mode;
    EXPECT_EQ(controls.steeringBtn->interactable, c.steering) << c.mode;
    EXPECT_EQ(controls.accelBtn->interactable, c.accel) << c.mode;
    EXPECT_EQ(controls.arrowBtn->interactable, c.arrow) << c.mode;
  }
  // The loop ended on mode 2, so its anchor {1, 0} must still stand.
  controls.CheckControl(7);
  EXPECT_EQ(controls.brakeNormal->anchorMin, (Vec2{1, 0})) << "an unknown mode changes nothing";
}

TEST_F(ControlsPart, ThePedalRampsTheEngineInDOnly) {
  controls.Accelerat();
  EXPECT_TRUE(controls.isPressedAccel);
  game.Run(0.5f);
  EXPECT_NEAR(engine->volume, 0.5f, 1e-4f);
  controls.OnReleaseAccel();
  // Halfway through the 0.3 s ramp from 0.5 to 0.2, the volume is still above idle.
  game.Run(0.15f);
  EXPECT_GT(engine->volume, 0.2f) << "the ramp down takes its 0.3 s";
  game.Run(0.35f);
  EXPECT_NEAR(engine->volume, 0.2f, 1e-4f);

  for (int gear : {0, -1}) {
    GearState::gearisIn = gear;
    controls.Accelerat();
    game.Run(0.5f);
    EXPECT_NEAR(engine->volume, 0.2f, 1e-4f) << gear;
    // The pedal counts as pressed in any gear; only the volume ramp depends on D.
    EXPECT_TRUE(controls.isPressedAccel);
    controls.OnReleaseAccel();
  }
}

TEST_F(ControlsPart, ARepressedPedalTakesOverFromTheRampDown) {
  controls.Accelerat();
  game.Run(0.5f);
  controls.OnReleaseAccel();
  game.Run(0.1f);
  controls.Accelerat();
  game.Run(0.5f);
  // The release takes about 0.1 off 0.5 in 0.1 s, and the new press adds 0.3 to what is left,
  // giving roughly 0.7. A ramp down still running would pull it lower.
  EXPECT_NEAR(engine->volume, 0.69f, 0.02f) << "one ramp at a time, so none cancels the other";
}

}  // namespace
}  // namespace ps
