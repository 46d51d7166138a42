// Stand-ins for the controllers and hub services the reward pieces call:
// they publish themselves like the real ones and record what reached them.
#pragma once

#include <string>
#include <vector>

#include "ads/j_ad_controller.h"
#include "ads/j_all_calls.h"
#include "core/component.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_facebook.h"
#include "services/j_notification.h"

namespace ps::testing {

class FakeMenu : public Component, public MenuLink {
 public:
  void Awake() override { Link(this); }
  void OnCallBackVideo() override { ++videos; }
  void OnShop() override { ++shops; }
  void OnWatchToGetCoins() override { ++watchForCoins; }
  // The coins the menu would show at each refresh.
  void OnClaimDailyReward() override { refreshedCoins.push_back(GameData::GetCoins()); }
  int GetNVideoCount() override { return videosLeft; }
  std::string GetUpgradeType() override { return "Vehicle"; }
  void UnlockUpgradeByVideo() override { ++unlockByVideo; }
  void CallBackOnYouTubeSubscripe() override {}
  void OnCallBackSignWithGoogle() override {}

  int videos = 0, shops = 0, watchForCoins = 0, unlockByVideo = 0, videosLeft = 0;
  std::vector<int> refreshedCoins;
};

class FakeLevel : public Component, public LevelLink {
 public:
  void Awake() override { Link(this); }
  void OnCallBackVideo() override { ++videos; }
  void CallBackOnYouTubeSubscripe() override {}

  int videos = 0;
};

// The hub's services as they will publish themselves once they exist.
class LiveAdController : public JAdController {
 public:
  void Awake() override { Publish(this); }
};
class LiveNotification : public JNotification {
 public:
  void Awake() override { Publish(this); }
};
}  // namespace ps::testing
