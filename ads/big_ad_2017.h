// The full-screen in-house promo for the one game the configuration names
// as the big-ad game; its picture is downloaded once per run and a tap
// opens that game's store address.
#pragma once

#include <string>
#include <vector>

#include "ads/j_more_game_class.h"
#include "ads/promo_pictures.h"
#include "core/component.h"
#include "core/routine.h"

namespace ps {

class GameObject;
class RawImage;

class BigAd2017 : public Component {
 public:
  bool canShow = false;  // a picture is ready
  std::vector<JMoreGameClass> fetchedList;
  std::vector<JMoreGameClass>& _UnInstalledList = fetchedList;
  int maxCount = 1;
  std::vector<PictureHolder*> moreGamesTextues;
  GameObject* GuiTextuerHolder = nullptr;
  std::string playMod;           // put into the picture's name
  RawImage* bigAdPic = nullptr;  // with a button
  int currentUrlNo = 0;
  bool canclickable = false;  // the first close of a run opens the store first
  HttpLimits pictureLimits = promo::kPictureLimits;

  void Initialize();
  void FetchData();
  void ShowBigAd();
  void OpenUrl(const std::string& url);

  bool settled() const { return settled_; }

 private:
  Routine PictureSequence();
  void AddImages();
  bool settled_ = false;
};

}  // namespace ps
