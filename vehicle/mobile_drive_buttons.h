// The touch driving overlay: reads the pedals, arrows, wheel, tilt,
// handbrake and boost every frame and writes them into every player-driven
// vehicle, and switches between the arrow, tilt and wheel modes (kept in the
// shared vehicle settings, so the mode carries over between levels).
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/object_ref.h"

namespace ps {

class PressableButton;
class SteeringWheelControl;
class VehicleController;

class MobileDriveButtons : public Component {
 public:
  std::vector<VehicleController*> carControllers;
  PressableButton* gasButton = nullptr;  // each may be absent
  PressableButton* brakeButton = nullptr;
  PressableButton* leftButton = nullptr;
  PressableButton* rightButton = nullptr;
  PressableButton* handbrakeButton = nullptr;
  PressableButton* NOSButton = nullptr;
  SteeringWheelControl* steeringWheel = nullptr;
  GameObject* gearButton = nullptr;  // the gear lever; only hidden here

  float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0;
  float steeringWheelInput = 0, handbrakeInput = 0, gyroInput = 0;
  float NOSInput = 1;
  Vec3 orgBrakeButtonPos{};

  static inline MobileDriveButtons* agent = nullptr;

  MobileDriveButtons() { agent = this; }
  ~MobileDriveButtons() override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void CheckControls();
  void ChangeController(int index);
  void ChangeCamera();
  static float GetInput(const PressableButton* button);
  void GetVehicles();

 private:
  std::vector<ObjectRef> carObjects_;  // to notice a vehicle that is gone
  int spawnListener_ = 0;
};

}  // namespace ps
