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
  void ShowBigAd();
  void ShowExitPage();
  void ShowExitPage2();
  void HideAll();
  // Requests a reward video; the caller sets its own `rewardFor` first.
  void GiveRewards();
  void SignInGoogle();
  bool IsConnectedWithGoogle();
  void SignInFacebook();
  void ToastMessage(const std::string& msg);

  // The channel-subscribe reward has been taken.
  static bool IsSubscribeChannel();
  // The one-time sign-in credit has been paid.
  static bool IsSignInGoogleCreditGet();
  static void SetIsSignInGoogleCreditGet(const std::string& text);

 private:
  Routine ShowAdAfter(std::string at, float delay);
};

}  // namespace ps
