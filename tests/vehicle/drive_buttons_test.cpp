/*
 * Builds a small runtime by hand and drives the on-screen pedals, steering wheel and tilt through
 * it, then reads what reached the vehicles. The first tests take a single control and check how
 * its value moves over time. The fixture tests wire a whole overlay: a press or a tilt sets a
 * control's value, the next ticks let the overlay copy it into vehicle inputs, and the assertions
 * read those inputs. Time passes only through Tick, so a frame count is an exact duration.
 * VehicleSettings is shared by the whole process and carries the steering mode between overlay and
 * tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/runtime.h"
#include "core/ui.h"
#include "core/vehicle.h"
#include "vehicle/mobile_drive_buttons.h"
#include "vehicle/pressable_button.h"
#include "vehicle/steering_wheel_control.h"

namespace ps {
namespace {

// Sixty ticks make a second, so the counts below read as times: 6 frames are 0.1 s, 30 are half a
// second.
constexpr float kFrame = 1.0f / 60;

// The overlay with every control and three vehicles: the player's, an AI
// one and one that may not be controlled. No level controller, no physics.
class DriveButtonsTest : public ::testing::Test {
 protected:
  // The settings outlive a test, so they are reset on both sides: a mode chosen by an earlier test
  // cannot leak in, and this one's cannot leak out.
  DriveButtonsTest() { VehicleSettings::Shared() = VehicleSettings{}; }
  ~DriveButtonsTest() override { VehicleSettings::Shared() = VehicleSettings{}; }

  // A test may change VehicleSettings before calling this, which is why it is not part of the
  // constructor. The scope spans all the wiring because the overlay component is added before the
  // buttons it points to exist.
  void Build() {
    Runtime::BuildScope scope(rt);
    GameObject& canvas = rt.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    auto button = [&](const char* name) {
      GameObject& o = rt.CreateObject(name, &canvas);
      o.AddComponent<RectTransform>();
      return &o.AddComponent<PressableButton>();
    };
    GameObject& overlay = rt.CreateObject("overlay", &canvas);
    drive = &overlay.AddComponent<MobileDriveButtons>();
    drive->gasButton = button("gas");
    drive->brakeButton = button("brake");
    drive->leftButton = button("left");
    drive->rightButton = button("right");
    drive->handbrakeButton = button("handbrake");
    drive->NOSButton = button("nos");
    GameObject& w = rt.CreateObject("wheel", &canvas);
    auto& rect = w.AddComponent<RectTransform>();
    // The wheel is the one control given a size here; the buttons are pressed by direct calls and
    // need no area.
    rect.sizeDelta = {200, 200};
    drive->steeringWheel = &w.AddComponent<SteeringWheelControl>();
    drive->gearButton = &rt.CreateObject("gear", &canvas);
    player = Vehicle("player");
    ai = Vehicle("ai");
    ai->isAI = true;
    locked = Vehicle("locked");
    locked->canControl = false;
  }
  VehicleController* Vehicle(const char* name) {
    return &rt.CreateObject(name).AddComponent<VehicleController>();
  }
  // Inputs change only while ticking, so a press has to be followed by at least one frame before a
  // vehicle is read.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  // Values no control writes, to tell a write from none.
  static void Mark(VehicleController* v) {
    v->throttleInput = v->brakeInput = v->steerInput = v->handbrakeInput = 0.42f;
    v->boostInput = 0.42f;
  }

  Runtime rt;
  MobileDriveButtons* drive = nullptr;
  VehicleController *player = nullptr, *ai = nullptr, *locked = nullptr;
};

// The value moves at 5 per second: 6 frames are 0.1 s and give 0.5, 12 give 1. The 30 extra frames
// would add 2.5 more without the clamp. Releasing runs the same slope downwards and stops at
// exactly 0.
TEST(PressableButton, RisesWhileHeldAndFallsBackOverAFifthOfASecond) {
  Runtime rt;
  auto& b = rt.CreateObject("pedal").AddComponent<PressableButton>();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  };
  b.OnPointerDown();
  frames(6);
  EXPECT_NEAR(b.input(), 0.5f, 1e-4f);
  frames(6);
  EXPECT_NEAR(b.input(), 1, 1e-4f);
  frames(30);
  EXPECT_EQ(b.input(), 1) << "never above 1";
  b.OnPointerUp();
  frames(6);
  EXPECT_NEAR(b.input(), 0.5f, 1e-4f);
  frames(30);
  EXPECT_EQ(b.input(), 0);
}

// A press is counted on the change from up to down, so a second pointer-down while held adds
// nothing.
TEST(PressableButton, TellsPressAndReleaseOnceAndLetsGoWhenHidden) {
  Runtime rt;
  GameObject& o = rt.CreateObject("pedal");
  auto& b = o.AddComponent<PressableButton>();
  int presses = 0, releases = 0;
  b.OnPress([&] { ++presses; });
  b.OnRelease([&] { ++releases; });
  b.OnPointerDown();
  b.OnPointerDown();  // the key and the mouse together
  for (int i = 0; i < 30; ++i) rt.Tick(kFrame);
  EXPECT_EQ(presses, 1);
  // Hiding must release the button by itself, since no pointer-up may follow. The value is read
  // without a tick in between, so it has to drop to 0 at once and not along the usual slope.
  o.SetActive(false);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(b.input(), 0);
  // The real pointer-up can still arrive after the hiding; the button is already up, so no second
  // release is told.
  b.OnPointerUp();
  EXPECT_EQ(releases, 1);
}

TEST(SteeringWheel, TurnsWithThePointerAroundItsCentreAndSwingsBack) {
  Runtime rt;
  GameObject& canvas = rt.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& o = rt.CreateObject("wheel", &canvas);
  o.AddComponent<RectTransform>().sizeDelta = {200, 200};
  auto& wheel = o.AddComponent<SteeringWheelControl>();
  // A RectTransform with only its size set sits in the middle of the canvas, so pointer offsets
  // from here are offsets from the wheel's hub.
  const Vec2 centre = kReferenceCanvas * 0.5f;
  auto pointerAt = [&](float x, float y) {
    rt.input().SetPointer(centre + Vec2{x, y}, true);
    rt.Tick(kFrame);
  };
  // The pointer is placed at the top before the press, so the turn is measured from there.
  pointerAt(0, 80);
  wheel.OnPointerDown();
  pointerAt(80, 0);  // a quarter turn clockwise
  // Full lock is 270 degrees, so a quarter turn reads 90 / 270, about 0.33.
  EXPECT_NEAR(wheel.input(), 90.0f / 270, 1e-4f);
  pointerAt(0, -80);
  pointerAt(-80, 0);
  pointerAt(0, 80);
  pointerAt(80, 0);  // a turn and a quarter: held at full lock
  EXPECT_EQ(wheel.input(), 1);
  pointerAt(0, 80);
  // The angle itself is clamped, not just the output: 270 - 90 = 180, about 0.67. Had the surplus
  // been kept, 450 - 90 = 360 would still read as full lock.
  EXPECT_NEAR(wheel.input(), 180.0f / 270, 1e-4f) << "turning back leaves the lock at once";
  wheel.OnPointerUp();
  // The pointer stays on the wheel but no longer holds it; 180 degrees have to unwind within these
  // 30 frames.
  for (int i = 0; i < 30; ++i) pointerAt(0, 80);
  EXPECT_EQ(wheel.input(), 0) << "back in the centre half a second after letting go";
}

TEST_F(DriveButtonsTest, OnlyThePlayersControllableVehiclesGetTheInputs) {
  Build();
  Frames(1);
  VehicleController* late = Vehicle("late");  // spawned after the controls started
  VehicleController* lateAI = Vehicle("lateAI");
  lateAI->isAI = true;
  // Marking comes after the first frame, so a value still at 0.42 at the end was not written in
  // the 20 frames that follow. The brake of the fed vehicles must read 0: an unpressed control is
  // written too.
  for (VehicleController* v : {player, ai, locked, late, lateAI}) Mark(v);
  drive->gasButton->OnPointerDown();
  drive->rightButton->OnPointerDown();
  // Twenty frames are 0.33 s, longer than the 0.2 s rise, so exact comparison with 1 holds.
  Frames(20);
  for (VehicleController* v : {player, late}) {
    EXPECT_EQ(v->throttleInput, 1) << v->gameObject().name();
    EXPECT_EQ(v->steerInput, 1) << v->gameObject().name();
    EXPECT_EQ(v->brakeInput, 0) << v->gameObject().name();
  }
  for (VehicleController* v : {ai, locked, lateAI}) {
    EXPECT_EQ(v->throttleInput, 0.42f) << v->gameObject().name();
    EXPECT_EQ(v->steerInput, 0.42f) << v->gameObject().name();
    EXPECT_EQ(v->boostInput, 0.42f) << v->gameObject().name();
  }
}

TEST_F(DriveButtonsTest, BoostIsOneReleasedAndTwoAndAHalfHeld) {
  Build();
  // Marked before the first frame, so the 1 below is shown to be written with the button up.
  Mark(player);
  Frames(1);
  EXPECT_EQ(player->boostInput, 1);
  drive->NOSButton->OnPointerDown();
  // Eight frames bring the button to about 0.67, so the boost must lie between its two ends and
  // not jump; the next twenty complete the rise.
  Frames(8);
  EXPECT_GT(player->boostInput, 1);
  EXPECT_LT(player->boostInput, 2.5f);
  Frames(20);
  EXPECT_EQ(player->boostInput, 2.5f);
  drive->NOSButton->OnPointerUp();
  Frames(20);
  EXPECT_EQ(player->boostInput, 1);
}

TEST_F(DriveButtonsTest, TiltSteersByTheSidewaysAccelerationOnlyInTiltMode) {
  Build();
  Frames(1);
  struct Case {
    int mode;
    float tiltX;
    float steer;
  };
  // The expected steering is taken from the setting, so the cases hold if the default sensitivity
  // changes.
  const float k = VehicleSettings::Shared().tiltSensitivity;
  // The order matters: the two cases outside tilt mode follow one that left the steering at a
  // non-zero value, so reading 0 there means it was brought back.
  for (Case c : {Case{1, 0, 0}, Case{1, 0.2f, 0.2f * k}, Case{1, -0.1f, -0.1f * k},
                 Case{0, 0.3f, 0}, Case{2, 0.3f, 0}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " tilt " << c.tiltX);
    drive->ChangeController(c.mode);
    rt.input().SetAcceleration({c.tiltX, 0, 0});
    Frames(2);
    EXPECT_NEAR(player->steerInput, c.steer, 1e-5f);
  }
}

TEST_F(DriveButtonsTest, ModesShowTheirSteeringControlsAndKeepTheMode) {
  Build();
  Frames(1);
  struct Case {
    int index;
    bool tilt, wheelFlag;
    bool arrows, wheel;
  };
  // The rows run in order on one overlay. The unknown indexes 7 and -1 must therefore show the
  // state of the row before them: tilt after 1, arrows after 0.
  const Case cases[] = {
      {2, false, true, false, true},  {1, true, false, false, false},
      {7, true, false, false, false},  // unknown: nothing changes
      {0, false, false, true, false}, {-1, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    drive->ChangeController(c.index);
    const VehicleSettings& s = VehicleSettings::Shared();
    EXPECT_EQ(s.tiltSteering, c.tilt);
    EXPECT_EQ(s.steeringWheel, c.wheelFlag);
    EXPECT_EQ(drive->leftButton->gameObject().activeSelf(), c.arrows);
    EXPECT_EQ(drive->rightButton->gameObject().activeSelf(), c.arrows);
    EXPECT_EQ(drive->steeringWheel->gameObject().activeSelf(), c.wheel);
  }
}

TEST_F(DriveButtonsTest, AnotherControllerTypeHidesEveryControlAndStopsFeeding) {
  // Set before Build, so the overlay finds this type when it starts.
  VehicleSettings::Shared().controllerType = VehicleSettings::ControllerType::kKeyboard;
  Build();
  Mark(player);
  Frames(1);
  std::vector<Component*> controls = {
      drive->gasButton,       drive->brakeButton, drive->leftButton,   drive->rightButton,
      drive->handbrakeButton, drive->NOSButton,   drive->steeringWheel};
  for (Component* c : controls)
    EXPECT_FALSE(c->gameObject().activeSelf()) << c->gameObject().name();
  EXPECT_FALSE(drive->gearButton->activeSelf());
  // Showing the pedal again by hand and pressing it separates two causes: the vehicle stays at
  // 0.42 because nothing is fed, not merely because the pedal is hidden.
  drive->gasButton->gameObject().SetActive(true);
  drive->gasButton->OnPointerDown();
  Frames(20);
  EXPECT_EQ(player->throttleInput, 0.42f);
  EXPECT_EQ(player->boostInput, 0.42f);
}

TEST_F(DriveButtonsTest, AVehicleThatIsGoneIsDroppedFromTheList) {
  Build();
  Frames(1);
  // The list holds the AI and the locked vehicle as well; they are passed over when inputs are
  // written, not when the list is filled.
  ASSERT_EQ(drive->carControllers.size(), 3u);
  rt.Destroy(player->gameObject());
  Frames(2);
  EXPECT_EQ(drive->carControllers.size(), 2u);
  // The destroyed vehicle's pointer is only compared here and must not be followed.
  for (VehicleController* v : drive->carControllers) EXPECT_NE(v, player);
}

}  // namespace
}  // namespace ps
