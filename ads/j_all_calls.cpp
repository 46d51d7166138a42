/*
 * Forwards calls from the scenes to whichever service instance is published at that moment. Each
 * forwarding call tests the instance first, so scenes can run before a service exists or without
 * it. Apart from ShowAdAt, which waits in a routine before it asks, the calls are passed on at
 * once, and most return nothing, so a scene cannot tell from here whether anything was shown.
 */
#include "ads/j_all_calls.h"

#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "core/random.h"
#include "core/runtime.h"
#include "services/j_facebook.h"
#include "services/j_game_services.h"
#include "services/j_notification.h"

namespace ps {

void JAllCalls::ShowAdAt(const std::string& at, float xval, float yval) {
  StartRoutine(ShowAdAfter(at, random::Range(xval, yval)));
}

// The page name is taken by value because the routine outlives the caller's string. The controller
// is looked up after the wait, so one that went away meanwhile is not used.
Routine JAllCalls::ShowAdAfter(std::string at, float delay) {
  co_await WaitSeconds(delay);
  if (JAdController::instance) JAdController::instance->ShowAd(at);
}

void JAllCalls::ShowCSmallBanner() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowCBannerAds();
}
// When the page is refused, the handler opens the store address, so this call can take the player
// out of the game.
void JAllCalls::ShowMoreGames() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowMoreGame();
}
void JAllCalls::ShowFreeCredit() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowFreeCredit();
}
void JAllCalls::ShowLeaderboard() {
  if (JGameServices::instance) JGameServices::instance->ShowLeaderBoard();
}
void JAllCalls::ShowAchivements() {
  if (JGameServices::instance) JGameServices::instance->ShowAchivements();
}
void JAllCalls::SubmitScore(int _score) {
  if (JGameServices::instance) JGameServices::instance->SubmitScore(_score);
}
void JAllCalls::UnlockAchivments(int n) {
  if (JGameServices::instance) JGameServices::instance->UnlockAchivements(n);
}
void JAllCalls::ShowGPlus() {
  if (JGameServices::instance) JGameServices::instance->ShowGPlus();
}
void JAllCalls::HideGPlus() {
  if (JGameServices::instance) JGameServices::instance->HideGplus();
}
void JAllCalls::Share() {
  if (JFacebook::instance) JFacebook::instance->OnShareNative();
}

void JAllCalls::OnRate() {
  Platform& p = runtime().platform();
  p.OpenUrl("market://details?id=" + p.PackageId());
}

void JAllCalls::ShowBanner() {
  if (JAdController::instance) JAdController::instance->ShowBanner();
}
void JAllCalls::HideBanner() {
  if (JAdController::instance) JAdController::instance->HideBanner();
}
// Goes past ShowAd, so no interval applies and the trace names no page.
void JAllCalls::ShowLoadingAds() {
  if (JAdController::instance) JAdController::instance->ShowLoadingAds();
}
void JAllCalls::ShowDirectAds() {
  if (JAdController::instance) JAdController::instance->ShowDirectAds();
}
// The flag is static and would outlive a controller; without an instance the answer is false
// whatever the flag says.
bool JAllCalls::IsAdsDisable() { return JAdController::instance && JAdController::IsAdsdisable; }
void JAllCalls::ShowBigAd() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowCBigAds();
}
void JAllCalls::ShowExitPage() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowExitPage();
}
void JAllCalls::ShowExitPage2() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowExitPage2();
}
// The handler's isShowing stays true for a short while after this returns.
void JAllCalls::HideAll() {
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
}
void JAllCalls::GiveRewards() {
  if (JAdController::instance) JAdController::instance->GiveRewards();
}
void JAllCalls::ShowRewardedAdGoolge() {
  if (JAdController::instance) JAdController::instance->ShowRewardedAdGoolge();
}
void JAllCalls::SignInGoogle() {
  if (JGameServices::instance) JGameServices::instance->SignIn();
}
bool JAllCalls::IsConnectedWithGoogle() {
  // The controller activates the services' object only on devices that pass its version check; on
  // others it can stay inactive, and the answer is then false without asking the service.
  return JGameServices::instance && JGameServices::instance->gameObject().activeInHierarchy() &&
         JGameServices::instance->IsConnected();
}
void JAllCalls::SignOutGoogle() {
  if (JGameServices::instance) JGameServices::instance->SignOut();
}
void JAllCalls::ResetAllAchivements() {
  if (JGameServices::instance) JGameServices::instance->ResetAllAchivements();
}
// The runtime knows no screen size in pixels, so the default placement
// waits for the game services' own button.
void JAllCalls::SetGPlus() {}
void JAllCalls::SetGPlus(float x, float y) {
  if (JGameServices::instance) JGameServices::instance->SetGPlus(x, y);
}
// The same general share as Share, with no particular app chosen here.
void JAllCalls::OnWhatsAppShare() { Share(); }
void JAllCalls::LikeFBPage() {
  // An empty address means no page is configured, and nothing is opened.
  if (!facebookPage.empty()) runtime().platform().OpenUrl(facebookPage);
}
// Facebook sign-in has no effect in this game.
void JAllCalls::SignInFacebook() {}
void JAllCalls::ToastMessage(const std::string& msg) {
  if (JNotification::instance) JNotification::instance->ToastMessage(msg);
}

}  // namespace ps
