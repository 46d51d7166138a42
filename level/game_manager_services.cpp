// The level's requests to the service hub. Every call is skipped while the
// service it needs is absent, so the level plays the same without the hub.
#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_all_calls.h"
#include "core/game_object.h"
#include "core/trace.h"
#include "level/game_manager.h"
#include "rewards/pop_up_manager.h"

namespace ps {

Routine GameManager::ShowAd(std::string at, float xval, float yval) {
  co_await NextFrame();
  trace::Emit("ad", {{"page", at}});
  if (JAllCalls::instance) JAllCalls::instance->ShowAdAt(at, xval, yval);
}

void GameManager::ShowBanner() {
  if (JAdController::instance) JAdController::instance->ShowBanner();
}
void GameManager::HideBanner() {
  if (JAdController::instance) JAdController::instance->HideBanner();
}
void GameManager::ShowCBannerAd() {
  if (JAllCalls::instance) JAllCalls::instance->ShowCSmallBanner();
}
void GameManager::ChangeCBannerPos(std::string type) {
  if (type != "Fail" && type != "Com") return;
  if (JAdsHandler::instance) JAdsHandler::instance->ChangePositionOfCBanner(type);
}
void GameManager::ShowGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->ShowGPlus();
}
void GameManager::HideGPlus() {
  if (JAllCalls::instance) JAllCalls::instance->HideGPlus();
}
void GameManager::OnLeaderBoard() {
  if (JAllCalls::instance) JAllCalls::instance->ShowLeaderboard();
}
void GameManager::OnAchievements() {
  if (JAllCalls::instance) JAllCalls::instance->ShowAchivements();
}
void GameManager::OnShare() {
  if (JAllCalls::instance) JAllCalls::instance->Share();
}
void GameManager::OnMoreGame() {
  if (JAllCalls::instance) JAllCalls::instance->ShowMoreGames();
}
void GameManager::OnRateByWin() {
  if (JAllCalls::instance) JAllCalls::instance->OnRate();
}
void GameManager::OnRateNormal() {
  if (JAllCalls::instance) JAllCalls::instance->OnRate();
}
void GameManager::FreeCredit() {
  if (JAllCalls::instance) JAllCalls::instance->ShowFreeCredit();
}
void GameManager::YouTubeScribeClick() {
  if (JAllCalls::instance) JAllCalls::instance->OnYoutubeSubscribeClick();
}

void GameManager::SetAvailablityList() {
  bool subscribed = JAllCalls::IsSubscribeChannel();
  if (youtubeSubs_LS) youtubeSubs_LS->SetActive(!subscribed);
  if (freecredit_LS) freecredit_LS->SetActive(subscribed);
}

void GameManager::CallBackOnYouTubeSubscripe() {
  SetAvailablityList();
  if (PopUpManager::instance)
    PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::ok,
                                       PopUpManager::TypeOfMessage::youtubsubsSucc);
}

}  // namespace ps
