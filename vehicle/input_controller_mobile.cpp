/*
 * Each frame's drag becomes the rig's aim, scaled and with y flipped because the drag counts it
 * downward; a lifted pointer sends zero, which stops the aim.
 */
#include "vehicle/input_controller_mobile.h"

#include "core/runtime.h"
#include "vehicle/rotation_controller.h"

namespace ps {

void InputControllerMobile::Awake() { RController = GetComponent<RotationController>(); }

void InputControllerMobile::Start() { runtime().platform().SetTargetFrameRate(60); }

void InputControllerMobile::Update() {
  Vec2 d = touchAim.Drag(runtime().input());
  if (RController) RController->Aim(d.x * TouchSensMult, -d.y * TouchSensMult);
}

}  // namespace ps
