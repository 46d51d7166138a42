/*
 * Moves the camera after its target and blends between views. view() gives the settings to aim
 * for, while current_ and towardFocus_ hold the eased ones that Look and Desired read. LateUpdate
 * therefore eases those first and then places the camera; Snap sets them outright and jumps.
 */
#include "core/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "core/camera.h"
#include "core/game_object.h"
#include "core/runtime.h"

namespace ps {

void VehicleCamera::SetTarget(Transform* target) {
  target_ = target;
  if (target_) Snap();
}

VehicleCamera::View VehicleCamera::view(int index) const {
  switch (index) {
    case kHighChase:
      return highChase;
    case kTopDown:
      // FocusHeight is 0 without a focus, so the view's own height is the floor.
      return {topDown.distance, std::max(topDown.height, FocusHeight()), topDown.lookHeight};
    default:
      return {distance, height, lookHeight};
  }
}

void VehicleCamera::ChangeCamera() { view_ = (view_ + 1) % kViewCount; }

float VehicleCamera::FocusHeight() const {
  if (!target_ || !focus) return 0;
  Vec3 gap = focus->position() - target_->position();
  gap.y = 0;
  // Looking straight down from h, a point s ahead shows s / (h tan(fov/2))
  // of half the screen's height above the middle.
  const Camera* cam = GetComponent<Camera>();
  const float fov = cam ? cam->fieldOfView : 60.0f;
  const float shares = carOnScreen + focusOnScreen;
  // At a 60 degree field of view and shares adding up to 1.35, a gap of 40 m needs about 51 m of
  // height; the 110 m cap is reached near 86 m.
  return std::min(topDownMaxHeight, gap.Length() / (shares * std::tan(fov * 0.5f * kDeg2Rad)));
}

float VehicleCamera::TowardFocus() const {
  return view_ == kTopDown && focus ? carOnScreen / (carOnScreen + focusOnScreen) : 0.0f;
}

// The point looked at: on the car, or toward the focus in the top-down view.
Vec3 VehicleCamera::Look() const {
  Vec3 at = target_->position();
  // Tests the eased share, not the view, so the look point glides back to the car after leaving
  // top-down.
  if (focus && towardFocus_ > 0) {
    Vec3 gap = focus->position() - at;
    gap.y = 0;
    at = at + gap * towardFocus_;
  }
  return at + Vec3{0, current_.lookHeight, 0};
}

Vec3 VehicleCamera::Desired() const {
  Vec3 fwd = target_->forward();
  fwd.y = 0;
  fwd = fwd.Normalized();
  // A target pointing straight up or down has no level heading, so world z stands in.
  if (fwd.Length() < 0.5f) fwd = {0, 0, 1};
  const Vec3 look = Look();
  return Vec3{look.x, target_->position().y, look.z} - fwd * current_.distance +
         Vec3{0, current_.height, 0};
}

static Quat LookRotation(Vec3 dir) {
  dir = dir.Normalized();
  float yaw = std::atan2(dir.x, dir.z) * kRad2Deg;
  // Positive pitch looks down, hence the minus; the clamp keeps rounding from pushing asin out of
  // its range.
  float pitch = -std::asin(Clamp(dir.y, -1.0f, 1.0f)) * kRad2Deg;
  return Quat::Euler(pitch, yaw, 0);
}

void VehicleCamera::Snap() {
  if (!target_) return;
  current_ = view(view_);
  towardFocus_ = TowardFocus();
  transform().SetPosition(Desired());
  transform().SetRotation(LookRotation(Look() - Desired()));
}

void VehicleCamera::LateUpdate() {
  if (!target_ || target_->gameObject().destroyed()) {
    target_ = nullptr;
    return;
  }
  if (focus && focus->gameObject().destroyed()) focus = nullptr;
  float dt = runtime().clock().deltaTime;
  View want = view(view_);
  // The exponential makes the easing independent of frame rate: two 10 ms steps cover as much as
  // one of 20 ms.
  float b = 1.0f - std::exp(-viewBlendSharpness * dt);
  current_ = {Lerp(current_.distance, want.distance, b), Lerp(current_.height, want.height, b),
              Lerp(current_.lookHeight, want.lookHeight, b)};
  towardFocus_ = Lerp(towardFocus_, TowardFocus(), b);
  float k = 1.0f - std::exp(-followSharpness * dt);
  Vec3 pos = Lerp(transform().position(), Desired(), k);
  transform().SetPosition(pos);
  // Aimed from the eased position, so the look point stays centred while the camera lags behind.
  transform().SetRotation(LookRotation(Look() - pos));
}

}  // namespace ps
