// The controller's completion operations: what a won level closes and
// opens, and the panel's buttons. Scoring and the panel are LevelCompletion's.
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "level/game_manager.h"

namespace ps {

void GameManager::OnLevelCompleted() {
  if (isPageThere) return;
  countdown.StopBeeps();
  UnLockNextLevel();
  isPageThere = true;
  SetScore();
  HideAllInGameContent();
  // The parking check's ring has done its work; it would sit under the panel.
  parking.HideRing();
  completion.Show();
  Invoke("EnableNRButtons", 4);
  if (GameData::GetLevel() >= kLastLevel) completion.ShowGameWon();
  trace::Emit("level", {{"state", "complete"},
                        {"level", GameData::GetLevel()},
                        {"score", completion.animatedScore},
                        {"stars", GameData::starCollected}});
}

void GameManager::UnLockNextLevel() { completion.UnLockNextLevel(); }
void GameManager::SetScore() { completion.SetScore(countdown.SecondsPlayed()); }
void GameManager::TweenLevelCompleted() { completion.TweenLevelCompleted(); }
void GameManager::DeTweenLevelCompleted() { completion.DeTweenLevelCompleted(); }
Routine GameManager::Scoring() { return completion.Scoring(); }
Routine GameManager::BestScoring() { return completion.BestScoring(); }
Routine GameManager::TotalScoring() { return completion.TotalScoring(); }
void GameManager::SubmitScoreToLead() { completion.SubmitScoreToLead(); }
void GameManager::UnLockAch() { completion.UnLockAch(); }

void GameManager::EnableNRButtons() {
  if (completion.nextLC) completion.nextLC->SetActive(true);
  if (failure.retryLF) failure.retryLF->SetActive(true);
}

void GameManager::OnPlayCom() {
  // A second tap while the panel shrinks would choose the level after the
  // one just opened, which is still locked.
  if (completion.isNextPressed) return;
  completion.isNextPressed = true;
  OnClick();
  DeTweenLevelCompleted();
  GameData::SetLevel(LevelCompletion::NextLevel());
  GameData::SetComeFrom("Com");
  double now = runtime().clock().time;
  if (now - GameData::startTime < 60) {
    CheckForLuckyPanelElseLoadMenu();
    return;
  }
  GameData::startTime = static_cast<float>(now);
  LevelServices::ShowExitPage();
  bonus.OpenMinutesRewards();
}

void GameManager::OnRetryCom() {
  OnClick();
  if (completion.LevelCompletedPanel) completion.LevelCompletedPanel->SetActive(false);
  StartRoutine(LoadLevelAgain());
}

}  // namespace ps
