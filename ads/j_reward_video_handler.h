// Relays the reward events of an AppLovin SDK, should one deliver them as
// the named-method message "onAppLovinEventReceived"; its own shows go to
// AdMob's rewarded video or nowhere.
#pragma once

#include <string>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JRewardVideoHandler : public Component, public Published<JRewardVideoHandler> {
 public:
  void Awake() override { Publish(this); }
  const MethodTable* Methods() const override;

  void ShowRewardedAdApplovin();
  bool ShowInterstitailAdAppLovin() { return false; }
  void onAppLovinEventReceived(const std::string& ev);
};

}  // namespace ps
