/*
 * Turns a tap on a level into a stored choice or a chain of videos that opens it. OnLevelClick has
 * to come first, as it records the level and button that OnVideoWatched works on. The count of
 * watched videos lives in the shared MenuRewards, not here.
 */
#include "menu/menu_level_list.h"

#include "ads/j_ads_handler.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "menu/menu_rewards.h"
#include "menu/menu_services.h"
#include "rewards/pop_up_manager.h"

namespace ps {

int MenuLevelList::VideosForLevel(int levelNo) const {
  // The table is indexed by the level number itself: below 0 gives the first entry, 0, and 23 or
  // more the last, 9.
  if (levelNo < 0) return levelWatchCount.front();
  if (levelNo >= static_cast<int>(levelWatchCount.size())) return levelWatchCount.back();
  return levelWatchCount[static_cast<std::size_t>(levelNo)];
}

bool MenuLevelList::OnLevelClick(int levelNo, LevelButtons* lb) {
  levelToUnlock = levelNo;
  CurrentlevelBtn = lb;
  if (GameData::IsLevelUnlock(levelNo, kLevelMode)) {
    GameData::SetLevel(levelNo);
    return true;
  }
  rewards_.Request("Level");
  return false;
}

void MenuLevelList::OnVideoWatched() {
  int& watchCount = rewards_.watchCount;
  ++watchCount;
  GameData::AddAlreadyWatchVideo(levelToUnlock, 1, "Level");
  if (CurrentlevelBtn) CurrentlevelBtn->CheckLock();
  // Level 5 needs 4 videos: after the first three the next is requested, and the fourth opens the
  // level and resets the count.
  if (watchCount < VideosForLevel(levelToUnlock)) {
    owner_.Invoke("ShowRewardVideo", 0.5f);
  } else {
    CallBackUnlockLevelByVideo();
    watchCount = 0;
  }
}

void MenuLevelList::CallBackUnlockLevelByVideo() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowExitPage();
  GameData::UnlockLevel(levelToUnlock, kLevelMode);
  for (LevelButtons* b : owner_.runtime().FindObjectsOfType<LevelButtons>()) b->CheckLock();
  if (PopUpManager::instance)
    PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::yesNo,
                                       PopUpManager::TypeOfMessage::levelisUnlock_Succ);
  MenuServices::ShowExitPage2();
}

void MenuLevelList::SetPosition() {
  if (isSetAlready) return;
  // One scroll per menu, so later openings leave the list where the player left it.
  isSetAlready = true;
  if (!contentLevelSelection) return;
  // Two levels a column: the current level's column comes to the left edge.
  static constexpr float kColumnX[] = {0, -700, -1419, -2055, -2675, -3411, -3988, -4600};
  int level = GameData::GetLevel();
  // Keeps the index within 1 to 7 of the eight columns: level 3 gives 1 (-700), level 16 gives 7
  // (-4600). Levels 1 and 2 need no scroll.
  if (level < 3 || level > 16) return;
  float x = kColumnX[(level - 1) / 2];
  contentLevelSelection->SetAnchoredPosition({x, 0});
}

}  // namespace ps
