// The level list as the menu handles it: taps, the video unlock chain and
// the list's scroll to the current level.
#include "ads/j_ads_handler.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "rewards/pop_up_manager.h"

namespace ps {

int Menu::VideosForLevel(int levelNo) const {
  if (levelNo < 0) return levelWatchCount.front();
  if (levelNo >= static_cast<int>(levelWatchCount.size())) return levelWatchCount.back();
  return levelWatchCount[static_cast<std::size_t>(levelNo)];
}

void Menu::OnLevelClick(int levelNo, LevelButtons* lb) {
  OnClick();
  levelToUnlock = levelNo;
  CurrentlevelBtn = lb;
  if (GameData::IsLevelUnlock(levelNo, kLevelMode)) {
    GameData::SetLevel(levelNo);
    DeTweenLevelSelection();
    Invoke("TweenPlayerSelection", 0.65f);
  } else {
    rewardFor = "Level";
    ShowRewardVideo();
  }
}

void Menu::CallBackUnlockLevelByVideo() {
  if (JAdsHandler::instance) JAdsHandler::instance->ShowExitPage();
  GameData::UnlockLevel(levelToUnlock, kLevelMode);
  for (LevelButtons* b : runtime().FindObjectsOfType<LevelButtons>()) b->CheckLock();
  if (PopUpManager::instance)
    PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::yesNo,
                                       PopUpManager::TypeOfMessage::levelisUnlock_Succ);
  ShowExitPage2();
}

void Menu::SetPosition() {
  if (isSetAlready) return;
  isSetAlready = true;
  if (!contentLevelSelection) return;
  // Two levels a column: the current level's column comes to the left edge.
  static constexpr float kColumnX[] = {0, -700, -1419, -2055, -2675, -3411, -3988, -4600};
  int level = GameData::GetLevel();
  if (level < 3 || level > 16) return;
  float x = kColumnX[(level - 1) / 2];
  contentLevelSelection->SetAnchoredPosition({x, 0});
}

}  // namespace ps
