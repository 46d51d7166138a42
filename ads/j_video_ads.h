// The second video ad network's adapter. Only the rewarded request the
// level's crash continue makes is here so far; the network itself arrives
// later, and nothing in this build creates the adapter.
#pragma once

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JVideoAds : public Component, public Published<JVideoAds> {
 public:
  void Awake() override { Publish(this); }

  // Shows the network's rewarded video; a video watched to the end calls
  // the loaded scene controllers back.
  void GiveRewards();
};

}  // namespace ps
