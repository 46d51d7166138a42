// Hosts the in-house promotion pages. Only the operations the scenes already
// call are here; the pages arrive with the display host.
#pragma once

#include <string>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JGameServices;
class JNotification;

class JAdsHandler : public Component, public Published<JAdsHandler> {
 public:
  // Activated by the ad controller on devices that get ads and services.
  GameObject* adsParent = nullptr;
  JGameServices* gameServices = nullptr;
  JNotification* notifcation = nullptr;
  // The free-coins page (JFreeCredit's object), inactive until shown.
  GameObject* freeCreditPage = nullptr;

  void Awake() override { Publish(this); }

  void HideAll();
  void ChangePositionOfCBanner(const std::string& type);
  void ShowCBannerAds();
  void ShowMoreGame();
  void ShowFreeCredit();
  void ShowCBigAds();
  void ShowExitPage();
  void ShowExitPage2();
};

}  // namespace ps
