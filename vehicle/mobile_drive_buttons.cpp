/*
 * Gathers the touch controls into one set of inputs and copies them each frame to the vehicles
 * that can be controlled and are not AI. The vehicle list is rebuilt on enabling, when a non-AI
 * vehicle spawns and when a listed one is found gone. The mode lives in two shared flags, tilt and
 * wheel, with arrows meaning neither; ChangeController sets them, and CheckControls makes the
 * screen and the level controller follow.
 */
#include "vehicle/mobile_drive_buttons.h"

#include "core/runtime.h"
#include "core/vehicle.h"
#include "core/vehicle_camera.h"
#include "data/scene_links.h"
#include "vehicle/pressable_button.h"
#include "vehicle/steering_wheel_control.h"

namespace ps {
namespace {

// Both tests are false for a missing control, so Show and Hide may be called on controls the
// overlay lacks.
bool Shown(const Component* c) { return c && c->gameObject().activeSelf(); }
bool Hidden(const Component* c) { return c && !c->gameObject().activeSelf(); }
void Show(Component* c) {
  if (Hidden(c)) c->gameObject().SetActive(true);
}
void Hide(Component* c) {
  if (Shown(c)) c->gameObject().SetActive(false);
}

}  // namespace

MobileDriveButtons::~MobileDriveButtons() {
  if (spawnListener_) VehicleSpawned::Unsubscribe(spawnListener_);
  // A newer overlay may already have taken the slot, in which case it stays.
  if (agent == this) agent = nullptr;
}

void MobileDriveButtons::OnEnable() {
  spawnListener_ = VehicleSpawned::Subscribe([this](VehicleController&, bool isAI) {
    if (!isAI) GetVehicles();
  });
  GetVehicles();
}

void MobileDriveButtons::OnDisable() {
  VehicleSpawned::Unsubscribe(spawnListener_);
  spawnListener_ = 0;
}

void MobileDriveButtons::Start() {
  if (VehicleSettings::Shared().controllerType == VehicleSettings::ControllerType::kMobile) {
    // Recorded before CheckControls, which may put the brake back at this position.
    if (brakeButton) orgBrakeButtonPos = brakeButton->transform().position();
    CheckControls();
    return;
  }
  for (Component* c :
       std::initializer_list<Component*>{gasButton, leftButton, rightButton, brakeButton,
                                         steeringWheel, handbrakeButton, NOSButton})
    if (c) c->gameObject().SetActive(false);
  if (gearButton) gearButton->SetActive(false);
  SetEnabled(false);
}

void MobileDriveButtons::CheckControls() {
  VehicleSettings& s = VehicleSettings::Shared();
  LevelVehicleLink* gm = LevelVehicleLink::current;
  auto restoreBrake = [this] {
    if (brakeButton) brakeButton->transform().SetPosition(orgBrakeButtonPos);
  };
  // The wheel wins when both flags are set, since this branch clears tilt before the next one
  // tests it.
  if (s.steeringWheel) {
    s.tiltSteering = false;
    if (Hidden(steeringWheel)) {
      Show(steeringWheel);
      restoreBrake();
    }
    Hide(leftButton);
    Hide(rightButton);
    if (gm) gm->CheckControl(2);
  }
  if (s.tiltSteering) {
    if (gm) gm->CheckControl(1);
    s.steeringWheel = false;
    // The handbrake takes the left arrow's place; it stays there after tilt.
    if (handbrakeButton && leftButton)
      handbrakeButton->transform().SetPosition(leftButton->transform().position());
    Hide(steeringWheel);
    Hide(leftButton);
    Hide(rightButton);
  }
  if (!s.steeringWheel && !s.tiltSteering) {
    if (gm) gm->CheckControl(0);
    Hide(steeringWheel);
    if (Hidden(leftButton)) {
      restoreBrake();
      Show(leftButton);
    }
    Show(rightButton);
  }
}

void MobileDriveButtons::ChangeController(int index) {
  VehicleSettings& s = VehicleSettings::Shared();
  switch (index) {
    case 0:
      s.tiltSteering = false;
      s.steeringWheel = false;
      break;
    case 1:
      s.tiltSteering = true;
      s.steeringWheel = false;
      break;
    case 2:
      s.tiltSteering = false;
      s.steeringWheel = true;
      break;
    // Other indexes leave the mode as it is, but the controls are still refreshed below.
    default:
      break;
  }
  CheckControls();
}

void MobileDriveButtons::ChangeCamera() {
  if (auto* cam = runtime().FindObjectOfType<VehicleCamera>()) cam->ChangeCamera();
}

float MobileDriveButtons::GetInput(const PressableButton* button) {
  return button ? button->input() : 0;
}

void MobileDriveButtons::GetVehicles() {
  carControllers = runtime().FindObjectsOfType<VehicleController>();
  carObjects_.clear();
  for (VehicleController* v : carControllers) carObjects_.emplace_back(&v->gameObject());
}

void MobileDriveButtons::Update() {
  // The list holds raw pointers, so a vanished vehicle must be noticed before the loop below reads
  // through them.
  for (const ObjectRef& o : carObjects_)
    if (!o) {
      GetVehicles();
      break;
    }
  const VehicleSettings& s = VehicleSettings::Shared();
  gasInput = GetInput(gasButton);
  brakeInput = GetInput(brakeButton);
  leftInput = GetInput(leftButton);
  rightInput = GetInput(rightButton);
  if (steeringWheel) steeringWheelInput = steeringWheel->input();
  gyroInput = s.tiltSteering ? runtime().input().acceleration().x * s.tiltSensitivity : 0;
  handbrakeInput = GetInput(handbrakeButton);
  // A hold of 0.4 gives 1, so the boost rises only past that point and reaches 2.5 at a full hold.
  NOSInput = Clamp(GetInput(NOSButton) * 2.5f, 1, 2.5f);
  for (VehicleController* v : carControllers) {
    if (!v->canControl || v->isAI) continue;
    v->throttleInput = gasInput;
    v->brakeInput = brakeInput;
    // Arrows and wheel drop to 0 when disabled and tilt reads 0 outside its mode, so the sources
    // can simply be added.
    v->steerInput = rightInput - leftInput + steeringWheelInput + gyroInput;
    v->handbrakeInput = handbrakeInput;
    v->boostInput = NOSInput;
  }
}

}  // namespace ps
