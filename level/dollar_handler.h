// A coin pickup: the vehicle's body driving through it adds 10 coins to the
// stored balance at once.
#pragma once

#include "core/component.h"

namespace ps {

class DollarHandler : public Component {
 public:
  static constexpr int kCoins = 10;
  bool isCollected = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
