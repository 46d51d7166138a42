// Turns an object by an aim input: smoothed toward a target, clamped by
// soft and hard bounds, with optional sway, a held-breath weight on the
// sway and a stun tilt that dies away.
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace ps {

class RotationController : public Component {
 public:
  GameObject* ObjectToRotate = nullptr;  // own object when null
  float sensitivityX = 15, sensitivityY = 15;
  float sensitivityXMult = 1, sensitivityYMult = 1;
  float minimumX = -360, maximumX = 360;
  float minimumY = -60, maximumY = 60;
  float clamXMin = 0, clamXMax = 0;
  float clamYMin = 0, clamYMax = 0;
  float delayMouse = 3;
  bool Noise = false;
  float noiseX = 0.1f, noiseY = 0.1f;
  float breathHolderValtarget = 1, breathHolderVal = 1;
  float stunY = 0;
  Vec2 mouseDirection{};
  float rotationX = 0, rotationY = 0;
  float rotationXtemp = 0, rotationYtemp = 0;
  float noisedeltaX = 0, noisedeltaY = 0;
  Quat originalRotation{};

  void Aim(float x, float y) { mouseDirection = {x, y}; }
  void Holdbreath(float val) { breathHolderValtarget = val; }
  void Stun(float val) { stunY = val; }

  // Outside the soft range the turn is held at the soft bound.
  static float ClampAngle(float angle, float min, float max, float clamXMin, float clamXMax);
  // Outside the soft range the tilt snaps to the hard bound on that side.
  static float ClampAngleY(float angle, float min, float max, float clamYMin, float clamYMax);

  void Start() override;
  void Update() override;

 private:
  Transform& Target() const;
};

}  // namespace ps
