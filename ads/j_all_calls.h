// The one door from the scenes to the services: every operation forwards to
// the service that does the work, and does nothing when that service is absent.
#pragma once

#include <string>

#include "core/component.h"
#include "core/published.h"
#include "core/routine.h"

namespace ps {

class JAllCalls : public Component, public Published<JAllCalls> {
 public:
  void Awake() override { Publish(this); }

  // After a random delay in [xval, yval] s of game time, asks the ad
  // controller for whatever ad page `at` is configured to show.
  void ShowAdAt(const std::string& at, float xval, float yval);
  void ShowCSmallBanner();
  void ShowMoreGames();
  void ShowFreeCredit();
  void ShowLeaderboard();
  void ShowAchivements();
  void SubmitScore(int _score);
  void UnlockAchivments(int n);
  void ShowGPlus();
  void HideGPlus();
  void Share();
  void OnRate();
  void OnYoutubeSubscribeClick();
  void ShowBanner();
  void HideBanner();
  void ShowLoadingAds();
  void ShowDirectAds();
  // True when the configuration switched ads off for this build version.
  bool IsAdsDisable();
  void ShowBigAd();
  void ShowExitPage();
  void ShowExitPage2();
  void HideAll();
  // Requests a reward video; the caller sets its own `rewardFor` first.
  void GiveRewards();
  // The AdMob rewarded video: the second video network's fallback.
  void ShowRewardedAdGoolge();
  void SignInGoogle();
  bool IsConnectedWithGoogle();
  void SignOutGoogle();
  void ResetAllAchivements();
  void SetGPlus();
  void SetGPlus(float x, float y);
  void OnWhatsAppShare();
  // Opens the studio's social page (the built-in `facebookPage`).
  void LikeFBPage();
  // The social network's sign-in and friends have no effect in this game.
  void InitFacebook() {}
  void SignInFacebook();
  void SignOutFacebook() {}
  void GetUserData() {}
  void LoadFriendsApps() {}
  std::string GetFbProfileImage() { return {}; }  // no picture
  bool IsConnectedWithFacebook() { return false; }
  void GetFriendList() {}
  void OnInviteFriends() {}
  void CallBackOnInviteSucc() {}
  void CallBackSignInFacebook() {}
  void SendAnalyticsUserAt(const std::string&) {}
  void ToastMessage(const std::string& msg);

  std::string facebookPage;  // from the built-in settings

  // The channel-subscribe reward has been taken.
  static bool IsSubscribeChannel();
  // A Google sign-in succeeded: the one-time credit, then the scenes' callbacks.
  void CallBackSignInGoogle();
  // The one-time sign-in credit has been paid.
  static bool IsSignInGoogleCreditGet();
  static void SetIsSignInGoogleCreditGet(const std::string& text);

 private:
  Routine ShowAdAfter(std::string at, float delay);
};

}  // namespace ps
