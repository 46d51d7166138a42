/*
 * Downloads promotional pictures for other games and ties each to a tap that opens its store
 * address. FetchData copies the games out of the configuration and starts three routines, for the
 * feature picture, the exit picture and the list. The list routine, once its downloads have ended,
 * also puts the feature and exit pictures on their widgets; one that arrives later is put there by
 * its own routine through ShowLate. FetchData should run once, since every pass adds the tap
 * listeners again.
 */
#include "ads/j_more_game_list.h"

#include "ads/ads_data_helper.h"
#include "ads/j_ad_controller.h"
#include "ads/small_ad_2017.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

void JMoreGameList::Initialize() { FetchData(); }

void JMoreGameList::FetchData() {
  if (JAdController::instance) images_Link = JAdController::instance->imagePathUrl;
  const AdsDataHelper* config = AdsDataHelper::instance;
  fetchedFeatureGame = config ? JMoreGameClass::From(config->featureGame) : JMoreGameClass{};
  StartRoutine(FeatureSequence());
  fetchedExitGame = config ? JMoreGameClass::From(config->exitGame) : JMoreGameClass{};
  StartRoutine(ExitSequence());
  fetchedList.clear();
  // Counts the switch entry too: 30 configured entries give 30 here, while the loop below keeps
  // entries 1 to 24.
  noOfMoreGames = config ? static_cast<int>(config->moreGameList.size()) : 0;
  // Entry 0 carries the page's switch, never a game.
  for (int i = 1; i < noOfMoreGames && fetchedList.size() < kMaxGames; ++i)
    fetchedList.push_back(JMoreGameClass::From(config->moreGameList[static_cast<std::size_t>(i)]));
  StartRoutine(ListSequence());
}

Routine JMoreGameList::FeatureSequence() {
  // Set before the download, so SetFeaturePic finds a holder even while the picture is still on
  // its way.
  featureTexture = &promo::CopyHolder(GuiTextuerHolder, gameObject());
  featureMarketUrl = fetchedFeatureGame.marketUrl;
  const JMoreGameClass& g = fetchedFeatureGame;
  co_await promo::DownloadWithFallback(images_Link + g.gameId + "feature.jpg",
                                       images_Link + g.gameId + g.appExtraImageName + ".jpg",
                                       pictureLimits, featureTexture);
  featureDone_ = true;
  ShowLate(featureTexture, featureSprite, isFeaturePicReady);
}

Routine JMoreGameList::ExitSequence() {
  exitTexture = &promo::CopyHolder(GuiTextuerHolder, gameObject());
  exitMarketUrl = fetchedExitGame.marketUrl;
  const JMoreGameClass& g = fetchedExitGame;
  co_await promo::DownloadWithFallback(images_Link + g.gameId + "exitpic.jpg",
                                       images_Link + g.gameId + g.appExtraImageName + ".jpg",
                                       pictureLimits, exitTexture);
  exitDone_ = true;
  ShowLate(exitTexture, exitSprite, isExitPicReady);
}

// While the flag is still false nothing is shown here, because SetFeaturePic or SetExitPic will do
// it later.
void JMoreGameList::ShowLate(PictureHolder* holder, RawImage* widget, bool ready) {
  if (ready) promo::Show(widget, promo::SpriteOf(holder));
}

Routine JMoreGameList::ListSequence() {
  co_await WaitSeconds(2);
  moreGamesTextues.assign(_UnInstalledList.size(), nullptr);
  // One after the other: the next download starts when this one has ended.
  for (std::size_t i = 0; i < _UnInstalledList.size(); ++i) {
    moreGamesTextues[i] = &promo::CopyHolder(GuiTextuerHolder, gameObject());
    // This reference is held across the download, so fetchedList, which _UnInstalledList refers
    // to, must not change while the routine runs.
    const JMoreGameClass& g = _UnInstalledList[i];
    co_await promo::Download(images_Link + g.gameId + g.appExtraImageName + ".jpg", pictureLimits,
                             moreGamesTextues[i]);
  }
  co_await WaitSeconds(0);
  co_await WaitSeconds(0);
  SetFeaturePic();
  SetExitPic();
  AddToScroller();
  listDone_ = true;
}

void JMoreGameList::SetFeaturePic() {
  if (!featureTexture) return;
  // Tells that the widget has been set up, not that the picture has arrived.
  isFeaturePicReady = true;
  promo::Show(featureSprite, promo::SpriteOf(featureTexture));
  if (Button* b = promo::ButtonOf(featureSprite))
    b->AddListener([this] { OpenUrl(fetchedFeatureGame.marketUrl); });
}

void JMoreGameList::SetExitPic() {
  if (!exitTexture) return;
  isExitPicReady = true;
  promo::Show(exitSprite, promo::SpriteOf(exitTexture));
  if (Button* b = promo::ButtonOf(exitSprite))
    b->AddListener([this] { OpenUrl(fetchedExitGame.marketUrl); });
}

void JMoreGameList::AddToScroller() {
  moreGameSprite.assign(_UnInstalledList.size(), nullptr);
  std::size_t slots = 0;
  for (RawImage* icon : moreGameIcons)
    if (icon) ++slots;
  for (std::size_t i = 0; i < _UnInstalledList.size(); ++i) {
    const PicturePtr sprite =
        promo::SpriteOf(i < moreGamesTextues.size() ? moreGamesTextues[i] : nullptr);
    // A game whose picture failed is left out everywhere.
    if (!sprite) continue;
    // Skipped games leave a null behind, so indexes here keep matching the list.
    moreGameSprite[i] = sprite;
    if (moreGameIcons.size() <= i) moreGameIcons.resize(i + 1, nullptr);
    // newIconSlot gets the number of icons that exist, not the game index: with icons 0 to 5 wired
    // and game 6 failed, game 7 is given slot 6, so a failed game uses up no slot.
    if (!moreGameIcons[i] && newIconSlot && (moreGameIcons[i] = newIconSlot(slots))) ++slots;
    promo::Show(moreGameIcons[i], sprite);
    const std::string marketUrl = _UnInstalledList[i].marketUrl;
    if (i == 0 && SmallAd2017::instance) SmallAd2017::instance->SetPics(sprite, marketUrl);
    SetExitPage2Pics(static_cast<int>(i), sprite, marketUrl);
    if (Button* b = promo::ButtonOf(moreGameIcons[i]))
      b->AddListener([this, marketUrl] { OpenUrl(marketUrl); });
    isMoreGameReady = true;
  }
}

void JMoreGameList::SetExitPage2Pics(int currentPic, const PicturePtr& newSprite,
                                     const std::string& urlToOpen) {
  // Only games 0 to 3 have a place here, and a failed one is not replaced by game 4.
  if (currentPic < 0 || currentPic > 3) return;
  const auto at = static_cast<std::size_t>(currentPic);
  RawImage* pic = at < exitPics.size() ? exitPics[at] : nullptr;
  promo::Show(pic, newSprite);
  if (Button* b = promo::ButtonOf(pic)) b->AddListener([this, urlToOpen] { OpenUrl(urlToOpen); });
  if (Button* d = at < downloadPics.size() ? downloadPics[at] : nullptr) {
    // AddToScroller gets here only for a game with a picture, so a failed game's button is not
    // switched on.
    d->gameObject().SetActive(true);
    d->AddListener([this, urlToOpen] { OpenUrl(urlToOpen); });
  }
}

void JMoreGameList::OpenUrl(const std::string& url) { promo::OpenUrl(url); }

}  // namespace ps
