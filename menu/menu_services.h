// The menu's requests to the service hub and the ad pages its screens ask
// for. Every call is skipped while the service it needs is absent, so the
// menu works the same without the hub.
#pragma once

#include <string>

#include "core/routine.h"

namespace ps {

class Component;
class GameObject;
class Runtime;

class MenuServices {
 public:
  // `owner` runs the ad requests, so they end with the menu.
  explicit MenuServices(Component& owner) : owner_(owner) {}

  // Main-screen openings this run; decides between the menu ad and the big promo.
  static inline int countSBig = 0;
  std::string termsOfUseUrl;
  std::string privacyPolicyUrl;
  GameObject* freecredit_LS = nullptr;
  GameObject* youtubeSubs_LS = nullptr;

  // The ad page `at`, asked a frame later so the screen it sits on is up.
  static Routine ShowAd(std::string at, float xval, float yval);
  // A screen's own ad page, with the values every screen but the main one uses.
  void ShowPageAd(const std::string& at);
  void ShowAdvanceAd();

  static void OnRate();
  static void OnMoreGame();
  static void ShowCBigAd();
  static void OnLeaderBoard();
  static void OnAchievements();
  static void SignInGoogle();
  static void SignInFacebook();
  static void ShowGPlus();
  static void HideGPlus();
  static void ShowBanner();
  static void HideBanner();
  static void OnShare();
  static void YouTubeScribeClick();
  static void FreeCredit();
  static void ShowExitPage2();
  // The addresses come with the built-in settings; an empty one opens nothing.
  void TermsOfUse();
  void PrivacyPolicy();
  // The free-credit offer or the subscribe offer, whichever applies.
  void SetAvailablityList();

 private:
  Component& owner_;
};

// The button click, only with the sound on; kept across scene loads, so a
// click that leaves the scene is not cut off.
void PlayClickSound(Runtime& runtime);

}  // namespace ps
