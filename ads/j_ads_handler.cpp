#include "ads/j_ads_handler.h"

namespace ps {

// Nothing publishes this object until the display host arrives.
void JAdsHandler::HideAll() {}
void JAdsHandler::ChangePositionOfCBanner(const std::string&) {}
void JAdsHandler::ShowCBannerAds() {}
void JAdsHandler::ShowMoreGame() {}
void JAdsHandler::ShowFreeCredit() {}
void JAdsHandler::ShowCBigAds() {}
void JAdsHandler::ShowExitPage() {}
void JAdsHandler::ShowExitPage2() {}

}  // namespace ps
