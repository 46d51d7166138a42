// The level controller's side of the driving controls: where the brake
// pedal and the mode buttons sit for each control mode, and the engine
// sound that follows the accelerator while the lever is in D.
#pragma once

#include "core/component.h"
#include "core/routine.h"

namespace ps {

class AudioSource;
class Button;
class RectTransform;

class DrivingControls {
 public:
  explicit DrivingControls(Component& owner) : owner_(owner) {}

  RectTransform* brakeNormal = nullptr;  // the brake pedal, placed per mode
  Button* steeringBtn = nullptr;         // mode choices: wheel, tilt, arrows
  Button* accelBtn = nullptr;
  Button* arrowBtn = nullptr;
  AudioSource* brakeSource = nullptr;
  AudioSource* acceleration = nullptr;  // the engine loop; the pedal ramps its volume
  bool isPressedAccel = false;
  RoutineHandle accelRoutine;

  void CheckControl(int index);
  void ChangeController(int index);
  void Accelerat();
  void OnReleaseAccel();
  void OnBrake();
  Routine IncreaseVolue();
  Routine DownVolue();

 private:
  Component& owner_;
};

}  // namespace ps
