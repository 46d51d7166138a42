// On the player's vehicle: running into an obstacle crashes it.
#pragma once

#include "core/component.h"

namespace ps {

class GameManager;

class HitDetector : public Component {
 public:
  GameManager* GameM = nullptr;  // found when the vehicle starts

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace ps
