// The pictures that promote the studio's other games: the feature and exit
// pictures and one picture per listed game, downloaded once per run after
// the ad configuration has been read, and put on the more-games page, the
// exit pages and the small promo. Every picture opens its game's store
// address when tapped. The display host reads the readiness flags.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ads/j_more_game_class.h"
#include "ads/promo_pictures.h"
#include "core/component.h"
#include "core/published.h"
#include "core/routine.h"

namespace ps {

class Button;
class GameObject;
class RawImage;

class JMoreGameList : public Component, public Published<JMoreGameList> {
 public:
  // Games past this many in the configuration's list are not shown: each
  // shown game holds a decoded picture for the whole run.
  static constexpr std::size_t kMaxGames = 24;

  std::string images_Link;  // the picture folder, from the ad controller
  HttpLimits pictureLimits = promo::kPictureLimits;
  JMoreGameClass fetchedFeatureGame, fetchedExitGame;
  std::vector<JMoreGameClass> fetchedList;
  // The games shown: the list itself.
  std::vector<JMoreGameClass>& _UnInstalledList = fetchedList;
  int noOfMoreGames = 0;  // entries of the configuration's list, the first included

  GameObject* GuiTextuerHolder = nullptr;  // holder template; copies go under its parent
  PictureHolder* featureTexture = nullptr;
  PictureHolder* exitTexture = nullptr;
  std::vector<PictureHolder*> moreGamesTextues;  // one per shown game
  std::vector<PicturePtr> moreGameSprite;        // one per shown game; null where it failed
  std::string featureMarketUrl, exitMarketUrl;

  // The widgets (a raw image with a button each), wired by the scene.
  RawImage* featureSprite = nullptr;
  RawImage* exitSprite = nullptr;
  // Icons of the more-games page by game index; a missing one is made by
  // `newIconSlot` (given how many slots exist) once its game has a picture.
  std::vector<RawImage*> moreGameIcons;
  std::function<RawImage*(std::size_t slot)> newIconSlot;
  std::vector<RawImage*> exitPics;    // the second exit page's four pictures
  std::vector<Button*> downloadPics;  // and their download buttons

  bool isFeaturePicReady = false, isExitPicReady = false, isMoreGameReady = false;

  void Awake() override { Publish(this); }

  void Initialize();
  void FetchData();
  void SetFeaturePic();
  void SetExitPic();
  void AddToScroller();
  void SetExitPage2Pics(int currentPic, const PicturePtr& newSprite, const std::string& urlToOpen);
  void OpenUrl(const std::string& url);

  // Whether the three sequences have ended.
  bool settled() const { return featureDone_ && exitDone_ && listDone_; }

 private:
  Routine FeatureSequence();
  Routine ExitSequence();
  Routine ListSequence();
  // A picture that arrives after its flag was set still reaches its widget.
  void ShowLate(PictureHolder* holder, RawImage* widget, bool ready);

  bool featureDone_ = false, exitDone_ = false, listDone_ = false;
};

}  // namespace ps
