// One trigger volume of a parking bay. While the vehicle's collider named
// `colliderName` is inside, it tells the level controller which part of the
// bay is occupied; when that collider leaves, that the part is free again.
#pragma once

#include <string>

#include "core/component.h"

namespace ps {

class GameManager;

class ParkingController : public Component {
 public:
  std::string message;       // "Front", "Back" or "Middle"
  std::string colliderName;  // the vehicle's collider this volume waits for
  GameManager* GameM = nullptr;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace ps
