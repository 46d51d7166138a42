#include "level/driving_controls.h"

#include <cmath>

#include "core/audio.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "level/gear_state.h"

namespace ps {
namespace {

constexpr int kRampSteps = 30;
constexpr float kRampStep = 0.01f;      // volume per step
constexpr float kRampInterval = 0.01f;  // game seconds per step

// Steps a ramp started at `started` owes by now. A frame is longer than a
// step, so each frame catches up and the ramp keeps its 0.3 s.
int StepsDue(double started) {
  double elapsed = GameTime() - started;
  int due = static_cast<int>(std::floor(elapsed / kRampInterval + 1e-6)) + 1;
  return due < kRampSteps ? due : kRampSteps;
}

void PlaceBrake(RectTransform* brake, Vec2 anchor, Vec2 position) {
  if (!brake) return;
  brake->anchorMin = anchor;
  brake->anchorMax = anchor;
  brake->SetAnchoredPosition(position);
}

void SetPressable(Button* button, bool on) {
  if (button) button->interactable = on;
}

// Arrows and wheel leave the bottom-left free only for the steering, so the
// brake sits beside the gas; in tilt mode it takes the arrows' corner.
constexpr Vec2 kBrakeRightAnchor{1, 0}, kBrakeRight{-373, 117};
constexpr Vec2 kBrakeLeftAnchor{0, 0}, kBrakeLeft{173, 117};

}  // namespace

void DrivingControls::CheckControl(int index) {
  switch (index) {
    case 0:
      PlaceBrake(brakeNormal, kBrakeRightAnchor, kBrakeRight);
      SetPressable(steeringBtn, true);
      SetPressable(accelBtn, true);
      SetPressable(arrowBtn, false);
      break;
    case 1:
      PlaceBrake(brakeNormal, kBrakeLeftAnchor, kBrakeLeft);
      SetPressable(steeringBtn, true);
      SetPressable(accelBtn, false);
      SetPressable(arrowBtn, true);
      break;
    case 2:
      PlaceBrake(brakeNormal, kBrakeRightAnchor, kBrakeRight);
      SetPressable(steeringBtn, false);
      SetPressable(accelBtn, true);
      SetPressable(arrowBtn, true);
      break;
    default:
      break;
  }
}

void DrivingControls::ChangeController(int index) {
  if (index == 0 || index == 2)
    PlaceBrake(brakeNormal, kBrakeRightAnchor, kBrakeRight);
  else if (index == 1)
    PlaceBrake(brakeNormal, kBrakeLeftAnchor, kBrakeLeft);
  CheckControl(index);
}

void DrivingControls::Accelerat() {
  isPressedAccel = true;
  if (GearState::gearisIn != 1) return;
  owner_.StopRoutine(accelRoutine);
  accelRoutine = owner_.StartRoutine(IncreaseVolue());
}

void DrivingControls::OnReleaseAccel() {
  isPressedAccel = false;
  if (GearState::gearisIn != 1) return;
  owner_.StopRoutine(accelRoutine);
  accelRoutine = owner_.StartRoutine(DownVolue());
}

Routine DrivingControls::IncreaseVolue() {
  double started = GameTime();
  for (int done = 0; done < kRampSteps;) {
    for (int due = StepsDue(started); done < due; ++done)
      if (acceleration) acceleration->volume = Clamp01(acceleration->volume + kRampStep);
    co_await WaitSeconds(kRampInterval);
  }
}

Routine DrivingControls::DownVolue() {
  double started = GameTime();
  for (int done = 0; done < kRampSteps;) {
    for (int due = StepsDue(started); done < due; ++done)
      if (acceleration) acceleration->volume = Clamp01(acceleration->volume - kRampStep);
    co_await WaitSeconds(kRampInterval);
  }
}

void DrivingControls::OnBrake() {
  if (brakeSource) brakeSource->Play();
}

}  // namespace ps
