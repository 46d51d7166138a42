// A completed level: the next level opens, score, stars, best and total are
// stored before anything is shown, then the panel counts them up, pops the
// stars, slides in its buttons and reports to the leaderboard and the ads.
#include <string>
#include <utility>

#include "ads/j_all_calls.h"
#include "core/audio.h"
#include "core/log.h"
#include "core/prefs.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/tween.h"
#include "core/ui.h"
#include "data/audio_switches.h"
#include "data/game_data.h"
#include "level/game_manager.h"

namespace ps {
namespace {

void Show(Text* text, Text* outline, int value) {
  std::string s = std::to_string(value);
  if (text) text->text = s;
  if (outline) outline->text = s;
}

// Up to `limit` one value a frame, then straight to the target. Every value
// up to the limit waits a frame (a wait shorter than a frame), which also
// keeps a target of 0 from waiting forever.
Routine CountUp(Text* text, Text* outline, int target, int limit) {
  co_await WaitSeconds(1.5f);
  for (int i = 0; i <= target; ++i) {
    if (i <= limit) co_await NextFrame();
    Show(text, outline, i);
  }
}

void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void GameManager::OnLevelCompleted() {
  if (isPageThere) return;
  if (beapCouritne) StopRoutine(beapCouritne);
  UnLockNextLevel();
  isPageThere = true;
  SetScore();
  HideAllInGameContent();
  // The parking check's ring has done its work; it would sit under the panel.
  if (parkingImage) SetActive(&parkingImage->gameObject(), false);
  SetActive(blackFadeCom, true);
  SetActive(LevelCompletedPanel, true);
  TweenLevelCompleted();
  SetActive(levelcleared, true);
  Invoke("EnableNRButtons", 4);
  if (GameData::GetLevel() >= kLastLevel) {
    SetActive(levelcleared, false);
    SetActive(gamewin, true);
    SetActive(ratebyWin, true);
  }
  trace::Emit("level", {{"state", "complete"},
                        {"level", GameData::GetLevel()},
                        {"score", animatedScore},
                        {"stars", GameData::starCollected}});
}

void GameManager::UnLockNextLevel() {
  int next = GameData::GetLevel() + 1;
  if (!GameData::IsLevelUnlock(next, GameData::currentMode)) canShowLuckyPanel = true;
  GameData::UnlockLevel(next, GameData::currentMode);
}

void GameManager::SetScore() {
  int level = GameData::GetLevel();
  int mode = GameData::currentMode;
  GameData::SetCurrentLevelStar(level, GameData::starCollected, mode);
  int seconds = static_cast<int>(runtime().clock().time - _startTime);
  int score = SaturatingMul(SaturatingMul(seconds, GameData::starCollected), 20);
  log::Debug("Score is " + std::to_string(score));
  if (score >= GameData::GetLevelBest(level, mode)) GameData::SetLevelBest(score, level, mode);
  GameData::AddTotalScore(score);
  animatedScore = score;
  animatedBestScore = GameData::GetLevelBest(level, mode);
  animatedTotalScore = GameData::GetTotalScore();
}

void GameManager::TweenLevelCompleted() {
  if (!LevelCompletedPanel) return;
  if (IsMusicOn())
    if (auto* music = LevelCompletedPanel->GetComponent<AudioSource>()) {
      music->SetEnabled(true);
      music->Play();
    }
  float z = LevelCompletedPanel->transform().localScale().z;
  runtime().tweens().ScaleTo(*LevelCompletedPanel, {1, 1, z}, TweenParams::Over(1.5f));
  StartRoutine(Scoring());
  StartRoutine(BestScoring());
  StartRoutine(TotalScoring());
}

void GameManager::DeTweenLevelCompleted() {
  if (!LevelCompletedPanel) return;
  float z = LevelCompletedPanel->transform().localScale().z;
  runtime().tweens().ScaleTo(*LevelCompletedPanel, {0, 0, z}, TweenParams::Over(1.5f));
}

Routine GameManager::Scoring() {
  log::Debug("Scoreing ");
  co_await CountUp(scoreTxt, scoreBorderTxt, animatedScore, 100);
  log::Debug("End Scoreing ");
}

Routine GameManager::BestScoring() {
  log::Debug("Best Scoreing ");
  co_await CountUp(levelbestTxt, levelbestborderTxt, animatedBestScore, 120);
  log::Debug("End Scoreing ");
}

Routine GameManager::TotalScoring() {
  co_await CountUp(totalTxt, totalborderTxt, animatedTotalScore, 150);
  for (int i = 0; i < GameData::starCollected; ++i) {
    if (i < static_cast<int>(stars.size())) SetActive(stars[static_cast<std::size_t>(i)], true);
    co_await WaitSeconds(0.75f);
  }
  co_await WaitSeconds(1.0f);
  if (bottomContent) {
    Vec3 p = bottomContent->transform().localPosition();
    runtime().tweens().MoveTo(*bottomContent, {p.x, 0, p.z}, TweenParams::Over(1));
  }
  co_await WaitSeconds(2.4f);
  SubmitScoreToLead();
  if (GameData::GetLevel() >= kLastLevel) {
    StartRoutine(ShowAd("gameWin", 2, 2.45f));
  } else {
    Invoke("ShowCBannerAd", 0);
    StartRoutine(ShowAd("levelCom", 0.45f, 0.85f));
    UnLockAch();
  }
}

void GameManager::SubmitScoreToLead() {
  if (JAllCalls::instance) JAllCalls::instance->SubmitScore(GameData::GetTotalScore());
}

void GameManager::UnLockAch() {
  if (!JAllCalls::instance) return;
  JAllCalls& hub = *JAllCalls::instance;
  int level = runtime().prefs().GetInt("Level", 0);
  static constexpr std::pair<int, int> kByLevel[] = {{1, 1}, {12, 2}, {15, 3}, {10, 3},
                                                     {8, 4}, {6, 5},  {4, 6}};
  for (auto [atLevel, index] : kByLevel)
    if (level == atLevel) hub.UnlockAchivments(index);
  if (GameData::IsVehicleUnlock(3, 1)) hub.UnlockAchivments(7);
}

void GameManager::EnableNRButtons() {
  SetActive(nextLC, true);
  SetActive(retryLF, true);
}

void GameManager::OnPlayCom() {
  // A second tap while the panel shrinks would choose the level after the
  // one just opened, which is still locked.
  if (isNextPressed) return;
  isNextPressed = true;
  OnClick();
  DeTweenLevelCompleted();
  // The next button of the last level stays on the last level: there is no
  // level beyond it to choose, and its scores belong to the last level.
  int next = GameData::GetLevel() + 1;
  GameData::SetLevel(next > kLastLevel ? kLastLevel : next);
  GameData::SetComeFrom("Com");
  double now = runtime().clock().time;
  if (now - GameData::startTime < 60) {
    CheckForLuckyPanelElseLoadMenu();
    return;
  }
  GameData::startTime = static_cast<float>(now);
  if (JAllCalls::instance) JAllCalls::instance->ShowExitPage2();
  if (minutesRewards)
    runtime().tweens().ScaleTo(*minutesRewards, {1, 1, 1}, TweenParams::Over(0.5f, Ease::kLinear));
}

void GameManager::OnRetryCom() {
  OnClick();
  SetActive(LevelCompletedPanel, false);
  StartRoutine(LoadLevelAgain());
}

}  // namespace ps
