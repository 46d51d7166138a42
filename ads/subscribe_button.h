// Put on any channel-subscribe button: it starts the facade's subscribe
// offer and goes grey once the channel counts as subscribed.
#pragma once

#include "core/component.h"

namespace ps {

class SubscribeButton : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SubscribeNow();
  void OnSubscribed();
};

}  // namespace ps
