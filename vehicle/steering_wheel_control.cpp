/*
 * Turns the wheel by the change in the pointer's angle between frames, not by the angle itself, so
 * it does not jump to where it is grabbed and can go past half a circle.
 */
#include "vehicle/steering_wheel_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

constexpr float kDeadZone = 8;  // canvas units around the centre
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The short way round, so crossing straight down does not jump a turn.
float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

}  // namespace

bool SteeringWheelControl::PointerAngle(float& degrees) const {
  Vec2 d = runtime().input().pointerPosition() - ComputeRect(gameObject()).center();
  if (d.x * d.x + d.y * d.y < kDeadZone * kDeadZone) return false;
  // With x given first, 0 is straight up and angles grow clockwise: a pointer directly to the
  // right gives 90.
  degrees = std::atan2(d.x, d.y) * kDegrees;
  return true;
}

void SteeringWheelControl::Update() {
  if (pressing_) {
    float a = 0;
    if (PointerAngle(a)) {
      // From 170 to -170 the difference is -340, which wraps to a turn of 20. After a press inside
      // the dead zone, the first reading only sets the starting angle.
      if (havePointer_)
        wheelAngle_ = Clamp(wheelAngle_ + Wrap(a - lastPointer_), -maximumSteeringAngle,
                            maximumSteeringAngle);
      lastPointer_ = a;
      havePointer_ = true;
    }
  } else {
    float step = returnSpeed * runtime().clock().deltaTime;
    // Each side stops at 0, so a long frame cannot swing the wheel past the centre.
    wheelAngle_ =
        wheelAngle_ > 0 ? std::max(0.0f, wheelAngle_ - step) : std::min(0.0f, wheelAngle_ + step);
  }
  PlaceMarker();
}

void SteeringWheelControl::OnDisable() {
  pressing_ = false;
  wheelAngle_ = 0;
  PlaceMarker();
}

void SteeringWheelControl::OnPointerDown() {
  pressing_ = true;
  havePointer_ = PointerAngle(lastPointer_);
}

void SteeringWheelControl::OnPointerUp() { pressing_ = false; }

void SteeringWheelControl::PlaceMarker() {
  if (!rimMarker) return;
  float r = wheelAngle_ / kDegrees;
  Vec3 p = rimMarker->transform().localPosition();
  rimMarker->transform().SetLocalPosition({std::sin(r) * rimRadius, std::cos(r) * rimRadius, p.z});
}

}  // namespace ps
