// A walker that sets off for its destination when told "MoveNow".
#pragma once

#include "core/component.h"

namespace ps {

class NavAgent;

class SimpleAI : public Component {
 public:
  GameObject* destination = nullptr;
  NavAgent* agent = nullptr;  // fetched when it starts

  void Start() override;
  void MoveNow();
  const MethodTable* Methods() const override;
};

}  // namespace ps
