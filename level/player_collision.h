// On the player's vehicle: obstacles crash it, and passing a save point
// remembers where a crash continue puts the next vehicle.
#pragma once

#include "core/component.h"

namespace ps {

class PlayerCollision : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
