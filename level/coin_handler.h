// A star pickup: the vehicle's body driving through it adds a star to the
// level in play.
#pragma once

#include "core/component.h"

namespace ps {

class CoinHandler : public Component {
 public:
  bool isCollected = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
