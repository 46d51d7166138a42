/*
 * Each frame adds the aim and the sway to target angles, eases the actual angles toward them,
 * clamps them and applies the result on top of the rotation read at the start. The aim is kept
 * until the next Aim call, so a caller must send zero to stop the turn.
 */
#include "vehicle/rotation_controller.h"

#include <cmath>

#include "core/game_object.h"
#include "core/physics.h"
#include "core/random.h"
#include "core/runtime.h"

namespace ps {

float RotationController::ClampAngle(float angle, float min, float max, float clamXMin,
                                     float clamXMax) {
  if (angle < clamXMin) angle = clamXMin;
  if (angle > clamXMax) angle = clamXMax;
  return Clamp(angle, min, max);
}

float RotationController::ClampAngleY(float angle, float min, float max, float clamYMin,
                                      float clamYMax) {
  // Going to a full turn lets the hard clamp pick the bound: with limits of -60 and 60 and a soft
  // top of 45, a tilt of 50 becomes 360 and then 60.
  if (angle < clamYMin) angle = -360;
  if (angle > clamYMax) angle = 360;
  return Clamp(angle, min, max);
}

Transform& RotationController::Target() const {
  return ObjectToRotate ? ObjectToRotate->transform() : transform();
}

void RotationController::Start() {
  // Keeps physics from turning the body against the rotation written in Update.
  if (auto* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
  originalRotation = Target().localRotation();
}

void RotationController::Update() {
  const Clock& clock = runtime().clock();
  float timeScale = clock.timeScale;

  // Loses a twentieth each frame: 20, 19, 18.05.
  stunY += (0 - stunY) / 20;

  if (Noise) {
    float t = static_cast<float>(clock.time);
    float r1 = static_cast<float>(random::Range(-10, 10));
    float r2 = static_cast<float>(random::Range(-10, 10));
    noisedeltaX += timeScale * ((noiseX * std::cos(t) * r1 / 5 - noisedeltaX) / 100);
    noisedeltaY += timeScale * ((noiseY * std::sin(t) * r2 / 5 - noisedeltaY) / 100);
  } else {
    noisedeltaX = 0;
    noisedeltaY = 0;
  }

  rotationXtemp +=
      mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
  rotationYtemp +=
      mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;

  // With delayMouse at 3 and a time scale of 1, a gap of 30 closes by 10 this frame; at a time
  // scale of 0 the angle holds.
  rotationX += (rotationXtemp - rotationX) / delayMouse * timeScale;
  rotationY += (rotationYtemp - rotationY) / delayMouse * timeScale;

  // Both go to 0 together, as a target left near 360 would pull the angle round again.
  if (rotationX >= 360 || rotationX <= -360) {
    rotationX = 0;
    rotationXtemp = 0;
  }

  rotationX = ClampAngle(rotationX, minimumX, maximumX, clamXMin, clamXMax);
  rotationY = ClampAngleY(rotationY, minimumY, maximumY, clamYMin, clamYMax);
  rotationYtemp = ClampAngleY(rotationYtemp, minimumY, maximumY, clamYMin, clamYMax);

  Quat turn = Quat::AngleAxis(rotationX, {0, 1, 0});
  Quat tilt = Quat::AngleAxis(rotationY + stunY, {-1, 0, 0});
  Target().SetLocalRotation(originalRotation * turn * tilt);

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
}

}  // namespace ps
