// The menu's level list: which level a tap chose, the chain of videos that
// opens a locked level, and the list's scroll to the current level.
#pragma once

#include <array>

namespace ps {

class Component;
class LevelButtons;
class MenuRewards;
class RectTransform;

class MenuLevelList {
 public:
  // `owner` runs the delayed request of a chain's next video.
  MenuLevelList(Component& owner, MenuRewards& rewards) : owner_(owner), rewards_(rewards) {}

  std::array<int, 23> levelWatchCount = {0, 0, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7,
                                         7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9};
  int levelToUnlock = 0;
  LevelButtons* CurrentlevelBtn = nullptr;
  RectTransform* contentLevelSelection = nullptr;
  bool isSetAlready = false;

  // A tap on a level. True when the level is open: it is stored as the
  // choice and the showroom is next. A locked one asks for its first video.
  bool OnLevelClick(int levelNo, LevelButtons* lb);
  // A video for `levelToUnlock` was watched: the next one half a second
  // later, or the level opens.
  void OnVideoWatched();
  void CallBackUnlockLevelByVideo();
  void SetPosition();
  // Videos a level needs; levels outside the table need as many as the last one.
  int VideosForLevel(int levelNo) const;

 private:
  Component& owner_;
  MenuRewards& rewards_;
};

}  // namespace ps
