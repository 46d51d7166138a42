/*
 * Prepares one full-screen promotion and opens its store address on a tap. Initialize rebuilds the
 * list from the configuration and starts the download; AddImages then puts the picture on screen
 * and sets canShow. The configuration has to be published before Initialize, or the list stays
 * empty and nothing can be shown.
 */
#include "ads/big_ad_2017.h"

#include "ads/ads_data_helper.h"
#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

void BigAd2017::Initialize() {
  runtime().DontDestroyOnLoad(gameObject());
  fetchedList.clear();
  FetchData();
}

void BigAd2017::FetchData() {
  maxCount = 1;
  moreGamesTextues.assign(1, nullptr);
  if (AdsDataHelper::instance)
    fetchedList.push_back(JMoreGameClass::From(AdsDataHelper::instance->bigAdGame));
  StartRoutine(PictureSequence());
}

Routine BigAd2017::PictureSequence() {
  moreGamesTextues.assign(_UnInstalledList.size(), nullptr);
  const std::string base = JAdController::instance ? JAdController::instance->imagePathUrl : "";
  for (std::size_t i = 0; i < _UnInstalledList.size(); ++i) {
    moreGamesTextues[i] = &promo::CopyHolder(GuiTextuerHolder, gameObject());
    const std::string id = _UnInstalledList[i].gameId;
    // For id "ab" and playMod "X" the first choice is "abBigAdX.jpg", then "ab.jpg".
    co_await promo::DownloadWithFallback(base + id + "BigAd" + playMod + ".jpg", base + id + ".jpg",
                                         pictureLimits, moreGamesTextues[i]);
  }
  AddImages();
  // Set even when no picture arrived; canShow tells the two outcomes apart.
  settled_ = true;
}

void BigAd2017::AddImages() {
  // Cleared first, so each early return below leaves the promotion unavailable.
  canShow = false;
  if (moreGamesTextues.empty()) return;
  const PicturePtr sprite = promo::SpriteOf(moreGamesTextues[0]);
  if (!sprite) return;
  promo::Show(bigAdPic, sprite);
  if (Button* b = promo::ButtonOf(bigAdPic)) {
    const std::string url = _UnInstalledList[0].marketUrl;
    b->AddListener([this, url] { OpenUrl(url); });
  }
  canShow = true;
}

void BigAd2017::ShowBigAd() {
  if (bigAdPic) bigAdPic->gameObject().SetActive(true);
  currentUrlNo = 0;
  if (JAdsHandler::instance && !_UnInstalledList.empty())
    JAdsHandler::instance->closeUrl = _UnInstalledList[0].marketUrl;
}

void BigAd2017::OpenUrl(const std::string& url) { promo::OpenUrl(url); }

}  // namespace ps
