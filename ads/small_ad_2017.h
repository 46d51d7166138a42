// The small in-house promo: one of the more-games pictures, changed to a
// random one of them whenever the promo pages are hidden; a tap opens the
// shown game's store address.
#pragma once

#include <string>

#include "core/component.h"
#include "core/pictures.h"
#include "core/published.h"

namespace ps {

class RawImage;

class SmallAd2017 : public Component, public Published<SmallAd2017> {
 public:
  bool canShow = false;  // a picture has been given
  int currentMoreGameCount = 0;
  RawImage* adPic = nullptr;  // with a button

  void Awake() override { Publish(this); }

  void SetPics(const PicturePtr& newSprite, const std::string& urlToOpen);
  void GetANewPic();
  void Close() { GetANewPic(); }
  void DeTween() { GetANewPic(); }
  void OpenUrl(const std::string& url);
};

}  // namespace ps
