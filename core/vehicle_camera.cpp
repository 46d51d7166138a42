#include "core/vehicle_camera.h"

#include <cmath>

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
      return topDown;
    default:
      return {distance, height, lookHeight};
  }
}

void VehicleCamera::ChangeCamera() { view_ = (view_ + 1) % kViewCount; }

Vec3 VehicleCamera::Desired() const {
  Vec3 fwd = target_->forward();
  fwd.y = 0;
  fwd = fwd.Normalized();
  if (fwd.Length() < 0.5f) fwd = {0, 0, 1};
  return target_->position() - fwd * current_.distance + Vec3{0, current_.height, 0};
}

static Quat LookRotation(Vec3 dir) {
  dir = dir.Normalized();
  float yaw = std::atan2(dir.x, dir.z) * kRad2Deg;
  float pitch = -std::asin(Clamp(dir.y, -1.0f, 1.0f)) * kRad2Deg;
  return Quat::Euler(pitch, yaw, 0);
}

void VehicleCamera::Snap() {
  if (!target_) return;
  current_ = view(view_);
  transform().SetPosition(Desired());
  transform().SetRotation(
      LookRotation(target_->position() + Vec3{0, current_.lookHeight, 0} - Desired()));
}

void VehicleCamera::LateUpdate() {
  if (!target_ || target_->gameObject().destroyed()) {
    target_ = nullptr;
    return;
  }
  float dt = runtime().clock().deltaTime;
  View want = view(view_);
  float b = 1.0f - std::exp(-viewBlendSharpness * dt);
  current_ = {Lerp(current_.distance, want.distance, b), Lerp(current_.height, want.height, b),
              Lerp(current_.lookHeight, want.lookHeight, b)};
  float k = 1.0f - std::exp(-followSharpness * dt);
  Vec3 pos = Lerp(transform().position(), Desired(), k);
  transform().SetPosition(pos);
  transform().SetRotation(
      LookRotation(target_->position() + Vec3{0, current_.lookHeight, 0} - pos));
}

}  // namespace ps
