// The menu's requests to the service hub. Every call is skipped while the
// service it needs is absent, so the menu works the same without the hub.
#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_all_calls.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "menu/menu.h"
#include "services/j_facebook.h"

namespace ps {

Routine Menu::ShowAd(std::string at, float xval, float yval) {
  co_await NextFrame();
  trace::Emit("ad", {{"page", at}});
  if (JAllCalls::instance) JAllCalls::instance->ShowAdAt(at, xval, yval);
}

void Menu::ShowAdvanceAd() {
  if (countSBig >= 1 && countSBig <= 3)
    StartRoutine(ShowAd("menu", 2, 2.45f));
  else if (JAdsHandler::instance)
    JAdsHandler::instance->ShowCBigAds();
  ++countSBig;
}

void Menu::OnRate() {
  if (JAllCalls::instance) JAllCalls::instance->OnRate();
}
void Menu::OnMoreGame() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowMoreGame();
}
void Menu::ShowCBigAd() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowCBigAds();
}
void Menu::OnLeaderBoard() {
  if (JAllCalls::instance) JAllCalls::instance->ShowLeaderboard();
}
void Menu::OnAchievements() {
  if (JAllCalls::instance) JAllCalls::instance->ShowAchivements();
}
void Menu::SignInGoogle() {
  if (JAllCalls::instance) JAllCalls::instance->SignInGoogle();
}
void Menu::SignInFacebook() {
  if (JAllCalls::instance) JAllCalls::instance->SignInFacebook();
}
void Menu::ShowGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->ShowGPlus();
}
void Menu::HideGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->HideGPlus();
}
void Menu::ShowBanner() {
  if (JAdController::instance) JAdController::instance->ShowBanner();
}
void Menu::HideBanner() {
  if (JAdController::instance) JAdController::instance->HideBanner();
}
void Menu::OnShare() {
  if (JFacebook::instance) JFacebook::instance->OnShareNative();
}
void Menu::YouTubeScribeClick() {
  if (JAllCalls::instance) JAllCalls::instance->OnYoutubeSubscribeClick();
}
void Menu::FreeCredit() {
  if (JAllCalls::instance) JAllCalls::instance->ShowFreeCredit();
}
void Menu::ShowExitPage2() {
  if (JAllCalls::instance) JAllCalls::instance->ShowExitPage2();
}

// The addresses come with the built-in settings; an empty one opens nothing.
void Menu::TermsOfUse() {
  if (!termsOfUseUrl.empty()) runtime().platform().OpenUrl(termsOfUseUrl);
}
void Menu::PrivacyPolicy() {
  if (!privacyPolicyUrl.empty()) runtime().platform().OpenUrl(privacyPolicyUrl);
}

}  // namespace ps
