// Hosts the studio's in-house promotion pages on an overlay of their own (a
// canvas drawn above every other, with its own camera object; both off
// while no page is up): the small promo, the full-screen promo, the two
// exit pages, the more-games page and the free-coins page. It decides from
// the configuration and the promotions' readiness whether a page may be
// shown, clears the overlay before showing one and closes them all on
// request. Each show or refusal is traced as "promo".
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/published.h"

namespace ps {

class BigAd2017;
class Canvas;
class JGameServices;
class JMoreGameList;
class JNotification;
class SmallAd2017;
class Text;

class JAdsHandler : public Component, public Published<JAdsHandler> {
 public:
  // Where ChangePositionOfCBanner puts the small promo picture.
  static constexpr Vec2 kCBannerPosition{115, -47};
  // How long `isShowing` outlasts HideAll.
  static constexpr float kShowingAfterHide = 0.25f;

  Canvas* canvas_Ads = nullptr;
  GameObject* camera_Ads = nullptr;
  BigAd2017* _bigAd2017 = nullptr;
  SmallAd2017* _smallAd2017 = nullptr;
  JMoreGameList* _moreGame2017 = nullptr;

  // Activated by the ad controller on devices that get ads and services.
  GameObject* adsParent = nullptr;
  JGameServices* gameServices = nullptr;
  JNotification* notifcation = nullptr;
  GameObject* smallAd = nullptr;
  GameObject* bigAd = nullptr;
  GameObject* exitPage = nullptr;
  GameObject* exitpage2 = nullptr;
  GameObject* freeCreditPage = nullptr;
  std::vector<GameObject*> moreGameContent;
  std::vector<GameObject*> exitPageInfoContent;
  Text* JPlusState = nullptr;

  std::string closeUrl;  // opened by the first close of a clickable full-screen promo
  int noOfTimeClose = 0;
  bool isShowing = false;

  // Takes the promotions of its own object, publishes itself and keeps the
  // overlay across scene loads.
  void Awake() override;
  const MethodTable* Methods() const override;

  void ShowCBannerAds();
  void ShowCBigAds();
  void ShowExitPage();
  void ShowExitPage2();
  void ShowMoreGame();
  void ShowFreeCredit();
  void HideAll();
  void HideAllToShow();
  void HideMoreGame();
  void HideBanner();
  void ResetIsShowing() { isShowing = false; }
  void OnCloseBigAd();
  void OpenAppStore();
  void OpenUrl(const std::string& _url);
  void OnShowInfoExitPage();
  void SetInfoContentVisibilityTo(bool val);
  void ChangePositionOfCBanner(const std::string& type);
  void CheckJPlusState();
  void HideGPlus() {}

  // The exit page's controls: quit the game, or stay (closes the menu's
  // exit page too when the menu is loaded).
  void OnQuitExitPage();
  void OnStayExitPage();

  // Whether the overlay is drawn.
  bool overlayUp() const;

 private:
  void Raise(GameObject* page);
  void Overlay(bool on);
  static void Traced(const char* page, bool shown);
};

}  // namespace ps
