// The level's requests to the service hub and the ad networks. Every call
// is skipped while the service it needs is absent, so the level plays the
// same without the hub.
#pragma once

#include <string>

#include "core/routine.h"

namespace ps {

class GameObject;

class LevelServices {
 public:
  GameObject* freecredit_LS = nullptr;
  GameObject* youtubeSubs_LS = nullptr;

  // The ad page `at`, asked a frame later so the panel it sits on is up.
  static Routine ShowAd(std::string at, float xval, float yval);
  static void ShowBanner();
  static void HideBanner();
  static void ShowCBannerAd();
  static void ChangeCBannerPos(const std::string& type);
  static void HideAllAds();
  static void ShowGPlus();
  static void HideGPlus();
  static void OnLeaderBoard();
  static void OnAchievements();
  static void OnShare();
  static void OnMoreGame();
  static void OnRate();
  static void FreeCredit();
  static void YouTubeScribeClick();
  static void ShowExitPage();
  static void SubmitScore(int total);
  static void UnlockAchivments(int index);
  // The free-credit offer or the subscribe offer, whichever applies.
  void SetAvailablityList();
  static void ConfirmSubscription();
};

}  // namespace ps
