#include "ads/j_ads_handler.h"

#include "core/game_object.h"

namespace ps {

// The promotion pages arrive with the display host; the free-coins page is here.
void JAdsHandler::HideAll() {
  if (freeCreditPage) freeCreditPage->SetActive(false);
}
void JAdsHandler::ChangePositionOfCBanner(const std::string&) {}
void JAdsHandler::ShowCBannerAds() {}
void JAdsHandler::ShowMoreGame() {}
void JAdsHandler::ShowFreeCredit() {
  if (freeCreditPage) freeCreditPage->SetActive(true);
}
void JAdsHandler::ShowCBigAds() {}
void JAdsHandler::ShowExitPage() {}
void JAdsHandler::ShowExitPage2() {}

}  // namespace ps
