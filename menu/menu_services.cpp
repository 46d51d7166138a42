/*
 * Passes the menu's requests on to the ad, sharing and sign-in services, opens the terms and
 * privacy pages, and plays the click sound. Calls made through a service instance test the pointer
 * first and do nothing when it is null. Ad pages take a longer path: ShowPageAd and ShowAdvanceAd
 * start the ShowAd routine on the owner, and it waits one frame before asking for the page. The
 * counter that steers ShowAdvanceAd is static, so it carries on when a new MenuServices is made.
 */
#include "menu/menu_services.h"

#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_all_calls.h"
#include "core/audio.h"
#include "core/component.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "data/audio_switches.h"
#include "services/j_facebook.h"

namespace ps {

// The name is taken by value so that the routine holds its own copy; a reference could dangle once
// the caller returns during the wait.
Routine MenuServices::ShowAd(std::string at, float xval, float yval) {
  co_await NextFrame();
  // Emitted before the null test, so the trace records the request even when no service is there
  // to show the page.
  trace::Emit("ad", {{"page", at}});
  if (JAllCalls::instance) JAllCalls::instance->ShowAdAt(at, xval, yval);
}

void MenuServices::ShowPageAd(const std::string& at) { owner_.StartRoutine(ShowAd(at, 1, 1.45f)); }

void MenuServices::ShowAdvanceAd() {
  // Counting from 0, the first opening goes to the big promo, the second to fourth to the menu ad,
  // and later ones to the promo again.
  if (countSBig >= 1 && countSBig <= 3)
    owner_.StartRoutine(ShowAd("menu", 2, 2.45f));
  else if (JAdsHandler::instance)
    JAdsHandler::instance->ShowCBigAds();
  // Raised on both paths, whether or not an ad service was there to answer.
  ++countSBig;
}

void MenuServices::OnRate() {
  if (JAllCalls::instance) JAllCalls::instance->OnRate();
}
void MenuServices::OnMoreGame() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowMoreGame();
}
void MenuServices::ShowCBigAd() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowCBigAds();
}
void MenuServices::OnLeaderBoard() {
  if (JAllCalls::instance) JAllCalls::instance->ShowLeaderboard();
}
void MenuServices::OnAchievements() {
  if (JAllCalls::instance) JAllCalls::instance->ShowAchivements();
}
void MenuServices::SignInGoogle() {
  if (JAllCalls::instance) JAllCalls::instance->SignInGoogle();
}
void MenuServices::SignInFacebook() {
  if (JAllCalls::instance) JAllCalls::instance->SignInFacebook();
}
void MenuServices::ShowGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->ShowGPlus();
}
void MenuServices::HideGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->HideGPlus();
}
void MenuServices::ShowBanner() {
  if (JAdController::instance) JAdController::instance->ShowBanner();
}
void MenuServices::HideBanner() {
  if (JAdController::instance) JAdController::instance->HideBanner();
}
void MenuServices::OnShare() {
  if (JFacebook::instance) JFacebook::instance->OnShareNative();
}
void MenuServices::YouTubeScribeClick() {
  if (JAllCalls::instance) JAllCalls::instance->OnYoutubeSubscribeClick();
}
void MenuServices::FreeCredit() {
  if (JAllCalls::instance) JAllCalls::instance->ShowFreeCredit();
}
void MenuServices::ShowExitPage2() {
  if (JAllCalls::instance) JAllCalls::instance->ShowExitPage2();
}

void MenuServices::TermsOfUse() {
  if (!termsOfUseUrl.empty()) owner_.runtime().platform().OpenUrl(termsOfUseUrl);
}
void MenuServices::PrivacyPolicy() {
  if (!privacyPolicyUrl.empty()) owner_.runtime().platform().OpenUrl(privacyPolicyUrl);
}

void MenuServices::SetAvailablityList() {
  // One flag drives both objects in opposite directions, so the two offers are not set visible
  // together.
  bool subscribed = JAllCalls::IsSubscribeChannel();
  if (youtubeSubs_LS) youtubeSubs_LS->SetActive(!subscribed);
  if (freecredit_LS) freecredit_LS->SetActive(subscribed);
}

void PlayClickSound(Runtime& runtime) {
  if (!IsSoundOn()) return;
  if (GameObject* sound = PlaySoundAtCamera(runtime, "ButtonClick"))
    runtime.DontDestroyOnLoad(*sound);
}

}  // namespace ps
