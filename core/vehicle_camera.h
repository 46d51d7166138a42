// The camera that follows the player's vehicle: it trails the target from
// behind and above and eases toward that spot each frame.
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace ps {

class VehicleCamera : public Component {
 public:
  float distance = 7.5f;
  float height = 3.2f;
  float lookHeight = 1.0f;
  float followSharpness = 6.0f;  // per second; higher follows tighter

  void SetTarget(Transform* target);
  Transform* target() const { return target_; }
  void LateUpdate() override;
  // Puts the camera at its resting spot behind the target at once.
  void Snap();

 private:
  Vec3 Desired() const;
  Transform* target_ = nullptr;
};

}  // namespace ps
