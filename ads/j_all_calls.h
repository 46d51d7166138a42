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
  // The channel-subscribe offer: records the departure ("YouTube" /
  // "YouTubeBy") and opens the channel's page; judged at the next focus gain.
  void OnYoutubeSubscribeClick();
  void OnYoutubeSubscribeBy();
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

  // --- social rewards (j_all_calls_social.cpp)
  // After a successful Google sign-in: 250 coins once, then the scenes' callbacks.
  void CallBackSignInGoogle();
  // The share offers: unless paid already, record the departure and open the share sheet.
  void WhatsAppGroupShareToGetCoins();
  void WhatsAppNormalShareToGetCoins();
  // Marks the channel subscribed without coins and tells the scenes.
  void SetSubscriptionOnOverCount();
  // Judges the pending offer by the time away; losing focus does nothing.
  void OnApplicationFocus(bool focus) override;

  std::string facebookPage;  // from the built-in settings

  // The pending social offer: "WhatsAppGroup", "WhatsAppNormal", "YouTube",
  // "YouTubeBy" or "" (none), its departure in real time (unscaled), and the
  // too-early returns of each offer in this run.
  std::string freeCreditType;
  float nativeOutTime = 0;
  int whatsAppGCount = 0;
  int whatsAppNCount = 0;
  int subscriptionCount = 0;

  // The social-reward keys: each is set only when it reads exactly "true".
  static bool IsSubscribeChannel();
  static bool IsSignInGoogleCreditGet();
  static bool IsSignInFacebookCreditGet();
  static bool IsWhatsAppGroupCreditGet();
  static bool IsWhatsAppNormalCreditGet();
  static void SetIsSignInGoogleCreditGet(const std::string& text);
  static void SetIsSignInFacebookCreditGet(const std::string& text);
  static void SetIsWhatsAppGroupCreditGet(const std::string& text);
  static void SetIsWhatsAppNormalCreditGet(const std::string& text);
  static void SetIsSubscribeChannelTo(const std::string& text);

 private:
  void StartShareOffer(const char* type, bool paid);
  void JudgeShare(std::string_view key, int coins, const char* paidToast, int& count, bool early);
  void JudgeSubscribe(bool early);
  void SubscribedCallbacks();
  void OpenSubscribePage();
  Routine ShowAdAfter(std::string at, float delay);
};

}  // namespace ps
