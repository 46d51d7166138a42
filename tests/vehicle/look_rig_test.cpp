/*
 * Checks the look controller that eases a rig toward a target turn and tilt, and the touch input
 * that feeds it its aim. The clamp functions are tested alone from tables; the other tests set
 * fields on a live component, tick fixed frames and read back its fields and the object's local
 * rotation. Aim moves the target, the turn follows the target through the smoothing, and the soft
 * bounds limit the turn, so tests that need movement widen those bounds first. The touch fixture
 * adds the input controller to the same rig, so pointer positions come out as aim.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/physics.h"
#include "core/random.h"
#include "core/runtime.h"
#include "tests/core/printers.h"
#include "vehicle/input_controller_mobile.h"
#include "vehicle/rotation_controller.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;

// The tighter of the two ranges decides: 50 against a soft 30 gives 30, but against a hard 20 it
// gives 20.
TEST(LookRigClamp, ClampAngleHoldsTheTurnAtTheSoftBoundsThenTheHardOnes) {
  struct Case {
    float angle, min, max, soft0, soft1, expected;
  };
  const Case cases[] = {
      {10, -360, 360, 0, 0, 0},      // initial soft bounds pin the turn
      {-5, -360, 360, -30, 30, -5},  // inside
      {-40, -360, 360, -30, 30, -30},     {50, -360, 360, -30, 30, 30},
      {50, -20, 20, -30, 30, 20},  // hard bounds win over wider soft ones
      {-500, -360, 360, -600, 600, -360},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(RotationController::ClampAngle(c.angle, c.min, c.max, c.soft0, c.soft1),
                    c.expected)
        << c.angle << " in [" << c.soft0 << ", " << c.soft1 << "]";
}

// Past a soft bound the tilt jumps to the hard bound on that side instead of stopping at the soft
// one: 30 stays 30, while 30.1 gives 60. With both soft bounds at 0 even 0.5 goes to 60.
TEST(LookRigClamp, ClampAngleYSnapsToTheHardBoundOnTheSideLeft) {
  struct Case {
    float angle, min, max, soft0, soft1, expected;
  };
  const Case cases[] = {
      {10, -60, 60, -30, 30, 10},      {30, -60, 60, -30, 30, 30}, {30.1f, -60, 60, -30, 30, 60},
      {-30.1f, -60, 60, -30, 30, -60}, {0, -60, 60, 0, 0, 0},      {0.5f, -60, 60, 0, 0, 60},
      {-0.5f, -60, 60, 0, 0, -60},     {20, -10, 10, -30, 30, 10},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(RotationController::ClampAngleY(c.angle, c.min, c.max, c.soft0, c.soft1),
                    c.expected)
        << c.angle << " in [" << c.soft0 << ", " << c.soft1 << "]";
}

// The direction the rig's object looks along, in its parent's space.
Vec3 Looking(const Transform& t) { return t.localRotation() * Vec3{0, 0, 1}; }

class LookRigTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  void WideSoftBounds() {
    rc.clamXMin = -360;
    rc.clamXMax = 360;
    rc.clamYMin = -60;
    rc.clamYMax = 60;
  }
  // The order of these members matters: the rig is made from the runtime and the controller from
  // the rig.
  Runtime rt;
  GameObject& rig = rt.CreateObject("rig");
  RotationController& rc = rig.AddComponent<RotationController>();
};

// The same recurrence runs beside the rig. From 0 toward 30 the turn goes 10, 16.67, 21.11, 24.07,
// and the tilt goes to minus half of each.
TEST_F(LookRigTest, SettlesOnItsTargetByAThirdOfTheGapPerFrame) {
  WideSoftBounds();
  rc.rotationXtemp = 30;
  rc.rotationYtemp = -15;
  float x = 0, y = 0;
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    x += (30 - x) / 3;
    y += (-15 - y) / 3;
    EXPECT_NEAR(rc.rotationX, x, 1e-4f) << frame;
    EXPECT_NEAR(rc.rotationY, y, 1e-4f) << frame;
  }
  // Turned about up by rotationX, then tilted about left by rotationY.
  Quat expected = Quat::AngleAxis(x, {0, 1, 0}) * Quat::AngleAxis(y, {-1, 0, 0});
  // Directions are compared, not quaternions, because a quaternion and its negative stand for the
  // same rotation.
  Vec3 want = expected * Vec3{0, 0, 1};
  Vec3 got = Looking(rig.transform());
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
  EXPECT_GT(got.x, 0.3f);  // turned toward +x
  EXPECT_LT(got.y, 0);     // a negative tilt about left looks down
}

// Each frame adds the aim times 15 times the multiplier: 0.5 * 15 * 2 is 15, so 45 after three
// frames. The tilt gains -3 a frame, untouched by the X multiplier.
TEST_F(LookRigTest, AimMovesTheTargetsBySensitivity) {
  WideSoftBounds();
  rc.sensitivityXMult = 2;
  rc.Aim(0.5f, -0.2f);
  Frames(3);
  EXPECT_FLOAT_EQ(rc.rotationXtemp, 3 * 0.5f * 15 * 2);
  EXPECT_NEAR(rc.rotationYtemp, 3 * -0.2f * 15, 1e-4f);
}

// The soft bounds hold the smoothed turn and not its target, so the target runs on while the
// object stays put.
TEST_F(LookRigTest, InitialSoftBoundsHoldTheTurnAtZero) {
  rc.Aim(5, 0);
  Frames(10);
  EXPECT_GT(rc.rotationXtemp, 0);
  EXPECT_EQ(rc.rotationX, 0);
  EXPECT_LT(Angle(rig.transform().localRotation(), Quat::Identity()), 1e-3f);
}

// One frame closes a third of the gap of 3 and brings 359 to 360, where the turn and its target
// both drop to 0. The ranges are opened to 720 so that no clamp decides the result.
TEST_F(LookRigTest, ATurnPastAFullCircleStartsAgainFromZero) {
  rc.clamXMin = -720;
  rc.clamXMax = 720;
  rc.minimumX = -720;
  rc.maximumX = 720;
  rc.rotationX = 359;
  rc.rotationXtemp = 362;
  Frames(1);
  EXPECT_EQ(rc.rotationX, 0);
  EXPECT_EQ(rc.rotationXtemp, 0);
}

// Here it is the target field itself that snaps, within one frame of passing the soft bound by
// half a degree.
TEST_F(LookRigTest, TiltTargetLeavingTheSoftRangeSnapsToTheHardBound) {
  rc.clamYMin = -30;
  rc.clamYMax = 30;
  rc.rotationYtemp = 30.5f;
  Frames(1);
  EXPECT_EQ(rc.rotationYtemp, rc.maximumY);
  rc.rotationYtemp = -30.5f;
  Frames(1);
  EXPECT_EQ(rc.rotationYtemp, rc.minimumY);
}

TEST_F(LookRigTest, PausedTargetsStillMoveButNeitherSmoothingNorSwayDoes) {
  WideSoftBounds();
  // With sway switched on, any that leaked in while paused would spoil the exact targets: five
  // frames of 15 make 75, and of 7.5 make 37.5.
  rc.Noise = true;
  rt.clock().timeScale = 0;
  rc.Aim(1, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(rc.rotationXtemp, 75);
  EXPECT_FLOAT_EQ(rc.rotationYtemp, 37.5f);
  EXPECT_EQ(rc.rotationX, 0);
  EXPECT_EQ(rc.rotationY, 0);
  EXPECT_EQ(rc.noisedeltaX, 0);
  EXPECT_EQ(rc.noisedeltaY, 0);

  // With aim and sway off the target stays at 75, so the first running frame closes a third of it,
  // 25.
  rt.clock().timeScale = 1;
  rc.Noise = false;
  rc.Aim(0, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(rc.rotationX, 25);
}

TEST_F(LookRigTest, StunTiltDiesAwayToAboutAThirdInTwentyFrames) {
  rc.Stun(10);
  Frames(20);
  EXPECT_NEAR(rc.stunY, 10 * std::pow(0.95f, 20), 1e-3f);  // about 3.6
  // The stun tilts the object though the tilt itself is held at 0.
  EXPECT_EQ(rc.rotationY, 0);
  EXPECT_NEAR(Angle(rig.transform().localRotation(), Quat::Identity()), rc.stunY, 1e-2f);
}

TEST_F(LookRigTest, SwayFollowsTheSeededDrawsWeightedByHeldBreath) {
  WideSoftBounds();
  rc.Noise = true;
  rc.Holdbreath(0);
  // The seed is set twice: once to learn the two draws, then again so that the frame makes the
  // same ones, X first.
  random::Seed(42);
  float r1 = static_cast<float>(random::Range(-10, 10));
  float r2 = static_cast<float>(random::Range(-10, 10));
  random::Seed(42);
  Frames(1);
  // Read after the tick, because the sway uses the clock as that frame has already advanced it.
  float t = static_cast<float>(rt.clock().time);
  EXPECT_NEAR(rc.noisedeltaX, 0.1f * std::cos(t) * r1 / 5 / 100, 1e-6f);
  EXPECT_NEAR(rc.noisedeltaY, 0.1f * std::sin(t) * r2 / 5 / 100, 1e-6f);
  // The first frame still weighs the sway fully; the breath then eases toward 0.
  EXPECT_NEAR(rc.rotationXtemp, rc.noisedeltaX, 1e-6f);
  EXPECT_FLOAT_EQ(rc.breathHolderVal, 0.9f);
}

TEST_F(LookRigTest, StartFreezesItsBodyAndTurnsTheChosenObjectFromItsPose) {
  auto& body = rig.AddComponent<Rigidbody>();
  GameObject& head = rt.CreateObject("head", &rig);
  head.transform().SetLocalEulerAngles({0, 90, 0});
  // Chosen before the first frame, which takes the head's present pose as the base that later
  // turns are added to.
  rc.ObjectToRotate = &head;
  Frames(1);
  EXPECT_TRUE(body.freezeRotation);
  EXPECT_LT(Angle(head.transform().localRotation(), Quat::Euler(0, 90, 0)), 1e-3f);
  EXPECT_LT(Angle(rig.transform().localRotation(), Quat::Identity()), 1e-3f);
  // The stun loses its 5 percent before it is applied, so one frame shows 5.7 degrees, measured
  // from the 90 degree base.
  rc.Stun(6);
  Frames(1);
  EXPECT_NEAR(Angle(head.transform().localRotation(), Quat::Euler(0, 90, 0)), 6 * 0.95f, 1e-2f);
}

class TouchDragTest : public LookRigTest {
 protected:
  InputControllerMobile& input = rig.AddComponent<InputControllerMobile>();
};

TEST_F(TouchDragTest, StartAsksForSixtyFramesAndFindsTheRig) {
  // Set to 30 first, so that a 60 afterwards can only come from the first frame.
  rt.platform().SetTargetFrameRate(30);
  Frames(1);
  EXPECT_EQ(rt.platform().targetFrameRate(), 60);
  EXPECT_EQ(input.RController, &rc);
}

// The aim is a twentieth of the gap from a trailing point to the pointer, with y turned round; the
// point then covers half the gap. In the fifth step the gap is (-18.75, -38.75), which gives
// (-0.9375, 1.9375). Each row depends on the ones before it.
TEST_F(TouchDragTest, DragClosesHalfTheGapEachFrameAndStopsOnRelease) {
  struct Step {
    Vec2 pointer;  // canvas units, y up
    bool held;
    Vec2 aim;
  };
  // Screen y runs down, so moving the pointer up aims up.
  const Step steps[] = {
      {{100, 200}, true, {0, 0}},         // down: no drag yet
      {{110, 190}, true, {0.5f, -0.5f}},  // drag (10, 10) in screen pixels
      {{110, 190}, true, {0.25f, -0.25f}},
      {{110, 190}, true, {0.125f, -0.125f}},
      {{90, 230}, true, {-0.9375f, 1.9375f}},  // trailing point at (108.75, 528.75)
      {{90, 230}, false, {0, 0}},
      {{300, 300}, true, {0, 0}},  // a new press starts from where it lands
      {{302, 300}, true, {0.1f, 0}},
  };
  int i = 0;
  for (const Step& s : steps) {
    rt.input().SetPointer(s.pointer, s.held);
    Frames(1);
    EXPECT_NEAR(rc.mouseDirection.x, s.aim.x, 1e-5f) << "step " << i;
    EXPECT_NEAR(rc.mouseDirection.y, s.aim.y, 1e-5f) << "step " << i;
    ++i;
  }
}

}  // namespace
}  // namespace ps
