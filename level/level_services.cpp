/*
 * Forwards the level's requests to singletons, whose pointers are tested at the moment of each
 * request. Nothing is queued here: a request made while its singleton is null is dropped, not
 * repeated later. ShowAd differs in being a routine, so it has to be started by a component to
 * run. SetAvailablityList is the one method that works on the scene objects held here.
 */
#include "level/level_services.h"

#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_all_calls.h"
#include "core/game_object.h"
#include "core/trace.h"
#include "rewards/pop_up_manager.h"

namespace ps {

// The page name is taken by value because the routine resumes after the caller has moved on; a
// reference could then point at a string that is gone.
Routine LevelServices::ShowAd(std::string at, float xval, float yval) {
  co_await NextFrame();
  // Traced before the hub is tested, so the request is recorded even when there is no hub to show
  // the ad.
  trace::Emit("ad", {{"page", at}});
  if (JAllCalls::instance) JAllCalls::instance->ShowAdAt(at, xval, yval);
}

void LevelServices::ShowBanner() {
  if (JAdController::instance) JAdController::instance->ShowBanner();
}
void LevelServices::HideBanner() {
  if (JAdController::instance) JAdController::instance->HideBanner();
}
void LevelServices::ShowCBannerAd() {
  if (JAllCalls::instance) JAllCalls::instance->ShowCSmallBanner();
}
void LevelServices::ChangeCBannerPos(const std::string& type) {
  // Types other than these two stop here and do not reach the handler.
  if (type != "Fail" && type != "Com") return;
  if (JAdsHandler::instance) JAdsHandler::instance->ChangePositionOfCBanner(type);
}
void LevelServices::HideAllAds() {
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
}
void LevelServices::ShowGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->ShowGPlus();
}
void LevelServices::HideGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->HideGPlus();
}
void LevelServices::OnLeaderBoard() {
  if (JAllCalls::instance) JAllCalls::instance->ShowLeaderboard();
}
void LevelServices::OnAchievements() {
  if (JAllCalls::instance) JAllCalls::instance->ShowAchivements();
}
void LevelServices::OnShare() {
  if (JAllCalls::instance) JAllCalls::instance->Share();
}
void LevelServices::OnMoreGame() {
  if (JAllCalls::instance) JAllCalls::instance->ShowMoreGames();
}
void LevelServices::OnRate() {
  if (JAllCalls::instance) JAllCalls::instance->OnRate();
}
void LevelServices::FreeCredit() {
  if (JAllCalls::instance) JAllCalls::instance->ShowFreeCredit();
}
void LevelServices::YouTubeScribeClick() {
  if (JAllCalls::instance) JAllCalls::instance->OnYoutubeSubscribeClick();
}
void LevelServices::ShowExitPage() {
  if (JAllCalls::instance) JAllCalls::instance->ShowExitPage2();
}
void LevelServices::SubmitScore(int total) {
  if (JAllCalls::instance) JAllCalls::instance->SubmitScore(total);
}
void LevelServices::UnlockAchivments(int index) {
  if (JAllCalls::instance) JAllCalls::instance->UnlockAchivments(index);
}

void LevelServices::SetAvailablityList() {
  // Asked of the class, not of the instance, so the offers are switched whether or not a hub
  // instance exists.
  bool subscribed = JAllCalls::IsSubscribeChannel();
  // The two objects get opposite states: a subscriber sees the free-credit offer, everyone else
  // the subscribe offer.
  if (youtubeSubs_LS) youtubeSubs_LS->SetActive(!subscribed);
  if (freecredit_LS) freecredit_LS->SetActive(subscribed);
}

// Only asks for the message; it does not call SetAvailablityList itself, so switching the offers
// afterwards takes a separate call.
void LevelServices::ConfirmSubscription() {
  if (PopUpManager::instance)
    PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::ok,
                                       PopUpManager::TypeOfMessage::youtubsubsSucc);
}

}  // namespace ps
