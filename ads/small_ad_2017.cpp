/*
 * Shows one promotion picture with a tap action and later swaps it for a random one from
 * JMoreGameList. SetPics has to come first: it lets GetANewPic work and sets the count the random
 * index is drawn from.
 */
#include "ads/small_ad_2017.h"

#include "ads/j_more_game_list.h"
#include "ads/promo_pictures.h"
#include "core/random.h"
#include "core/ui.h"

namespace ps {

void SmallAd2017::SetPics(const PicturePtr& newSprite, const std::string& urlToOpen) {
  canShow = true;
  promo::Show(adPic, newSprite);
  if (Button* b = promo::ButtonOf(adPic)) b->AddListener([this, urlToOpen] { OpenUrl(urlToOpen); });
  currentMoreGameCount = JMoreGameList::instance
                             ? static_cast<int>(JMoreGameList::instance->_UnInstalledList.size())
                             : 0;
}

void SmallAd2017::GetANewPic() {
  if (!canShow) return;
  // The count dates from the last SetPics, so the index is checked against both lists as they are
  // now.
  const int index = random::Range(0, currentMoreGameCount);
  const JMoreGameList* list = JMoreGameList::instance;
  const auto at = static_cast<std::size_t>(index);
  // A game whose picture failed keeps the current picture and its action.
  if (!list || at >= list->moreGameSprite.size() || !list->moreGameSprite[at] ||
      at >= list->_UnInstalledList.size())
    return;
  promo::Show(adPic, list->moreGameSprite[at]);
  if (Button* b = promo::ButtonOf(adPic)) {
    // Without this a tap would open the earlier games' addresses too.
    b->RemoveAllListeners();
    const std::string url = list->_UnInstalledList[at].marketUrl;
    b->AddListener([this, url] { OpenUrl(url); });
  }
}

void SmallAd2017::OpenUrl(const std::string& url) { promo::OpenUrl(url); }

}  // namespace ps
