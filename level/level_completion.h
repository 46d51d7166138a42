// A completed level: the next level opens, score, stars, best and total are
// stored before anything is shown, then the panel counts them up, pops the
// stars, slides in its buttons and reports to the leaderboard and the ads.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/routine.h"

namespace ps {

class GameObject;
class Text;

class LevelCompletion {
 public:
  explicit LevelCompletion(Component& owner) : owner_(owner) {}

  GameObject* LevelCompletedPanel = nullptr;
  GameObject* blackFadeCom = nullptr;
  GameObject* levelcleared = nullptr;
  GameObject* gamewin = nullptr;
  GameObject* ratebyWin = nullptr;
  GameObject* nextLC = nullptr;
  bool isNextPressed = false;  // next was tapped; the panel is on its way out
  GameObject* bottomContent = nullptr;
  std::vector<GameObject*> stars;  // popped from index 0 up to starCollected
  Text* scoreTxt = nullptr;
  Text* scoreBorderTxt = nullptr;
  Text* levelbestTxt = nullptr;
  Text* levelbestborderTxt = nullptr;
  Text* totalTxt = nullptr;
  Text* totalborderTxt = nullptr;
  int animatedScore = 0;
  int animatedBestScore = 0;
  int animatedTotalScore = 0;
  bool canShowLuckyPanel = false;  // this completion opened the next level
  static constexpr int kLastLevel = 16;

  void UnLockNextLevel();
  // Stores the level's stars, score, best and total for `secondsPlayed`.
  void SetScore(double secondsPlayed);
  // The panel over the level; the last level's panel says the game is won.
  void Show();
  void ShowGameWon();
  void TweenLevelCompleted();
  void DeTweenLevelCompleted();
  Routine Scoring();
  Routine BestScoring();
  Routine TotalScoring();
  void SubmitScoreToLead();
  void UnLockAch();
  // The level the next button leads to.
  static int NextLevel();

 private:
  Component& owner_;
};

}  // namespace ps
