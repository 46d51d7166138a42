// The controller's countdown operations; the clock is LevelCountdown's.
#include "level/game_manager.h"

namespace ps {

float GameManager::LevelTimeFor(int storedLevel) {
  return LevelCountdown::LevelTimeFor(storedLevel);
}
std::string GameManager::FormatCountdown(float seconds) {
  return LevelCountdown::FormatCountdown(seconds);
}

void GameManager::SetTimer() { countdown.SetTimer(); }
void GameManager::StartTimer() { countdown.StartTimer(); }
void GameManager::BeamFiveSecond() { countdown.BeamFiveSecond(); }
Routine GameManager::BeapNow() { return countdown.BeapNow(); }
std::string GameManager::GetTimeTaken() { return countdown.GetTimeTaken(); }

void GameManager::TimerHandler() {
  if (!countdown.TimerHandler(isPageThere)) return;
  isPageThere = true;
  OnSaveMe();
}

void GameManager::OnSaveMe() {
  HideAllInGameContent();
  failure.OpenSaveMe();
}

void GameManager::CheckForLevelFailedByTime() {
  if (isPageThere) return;
  isPageThere = true;
  OnSaveMe();
}

}  // namespace ps
