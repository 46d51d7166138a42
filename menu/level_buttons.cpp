/*
 * Shows one level's saved progress on its button and passes taps on to the menu. Start sets the
 * stars and the lock, then adds the click listener; CheckLock reads GameData afresh, so it can be
 * run again after an unlock. Painting and tapping both ask Available, which overrides the lock.
 */
#include "menu/level_buttons.h"

#include <string>

#include "core/game_object.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "menu/menu.h"

namespace ps {

void LevelButtons::Start() {
  SetStar();
  CheckLock();
  if (auto* button = GetComponent<Button>()) button->AddListener([this] { OnLevelClick(levelNo); });
}

void LevelButtons::SetStar() {
  // All stars go dark first, so a repeated call leaves none lit from before.
  for (GameObject* s : stars)
    if (s) s->SetActive(false);
  int earned = GameData::GetCurrentLevelStar(levelNo, kLevelMode);
  // Bounded by both counts: 3 earned with two star objects lights two.
  for (int i = 0; i < earned && i < static_cast<int>(stars.size()); ++i)
    if (GameObject* s = stars[static_cast<std::size_t>(i)]) s->SetActive(true);
}

int LevelButtons::VideosNeeded() const {
  if (Menu::instance) return Menu::instance->VideosForLevel(levelNo);
  if (Menu* menu = runtime().FindObjectOfType<Menu>()) return menu->VideosForLevel(levelNo);
  return 0;
}

void LevelButtons::CheckLock() {
  bool open = GameData::IsLevelUnlock(levelNo, kLevelMode);
  if (lockObj) lockObj->SetActive(!open);
  if (unlockObj) unlockObj->SetActive(open);
  if (watchText) watchText->gameObject().SetActive(!open);
  if (levelText) levelText->text = "Level " + std::to_string(levelNo);
  if (levelBest) levelBest->text = std::to_string(GameData::GetLevelBest(levelNo, kLevelMode));
  if (watchText) watchText->text = "Watch " + std::to_string(VideosNeeded()) + "X";
  const bool playable = Available();
  if (unavailableObj) unavailableObj->SetActive(!playable);
  // What follows undoes the lock state set above, so it has to come last.
  if (playable) return;
  for (GameObject* o : {lockObj, unlockObj, watchText ? &watchText->gameObject() : nullptr})
    if (o) o->SetActive(false);
  if (auto* button = GetComponent<Button>()) button->interactable = false;
}

bool LevelButtons::Available() {
  if (checkAvailable) {
    // Dropping the function after its one call makes the stored answer final for later calls.
    available = checkAvailable();
    checkAvailable = nullptr;
  }
  return available;
}

void LevelButtons::OnLevelClick(int no) {
  if (!Available()) return;
  Menu* menu = Menu::instance ? Menu::instance : runtime().FindObjectOfType<Menu>();
  if (menu) menu->OnLevelClick(no, this);
  log::Debug("OnClick");
}

// The mode is ignored, since the lock is read for kLevelMode alone.
void LevelButtons::OnModeChage(int) { CheckLock(); }

}  // namespace ps
