// A trigger volume that starts its walkers each time the player's vehicle
// body drives into it.
#pragma once

#include <vector>

#include "core/component.h"

namespace ps {

class TriggerMoveAI : public Component {
 public:
  std::vector<GameObject*> objToMove;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
