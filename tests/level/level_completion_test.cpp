/*
 * Checks what finishing a level stores and what the panel will count up to, using the completion
 * part without a loaded level. SetScore works from the seconds played plus the level, mode and
 * stars held in GameData, and its results are read both from the part and from the store. The
 * other tests cover opening the next level and the cap on its number.
 */
#include "level/level_completion.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/game_data.h"
#include "tests/level/part_fixture.h"

namespace ps {
namespace {

class CompletionPart : public testing::PartTest {
 protected:
  LevelCompletion completion{*owner};
};

TEST_F(CompletionPart, ScoreIsSecondsTimesStarsTimesTwentyAndTheBestIsKept) {
  // The first row traces as 30 whole seconds * 3 stars * 20 = 1800.
  const struct {
    double seconds;
    int stars, bestBefore, score, best;
  } cases[] = {
      {30.9, 3, 0, 1800, 1800},       // whole seconds only
      {30, 2, 5000, 1200, 5000},      // a better earlier run stays
      {30, 3, 1800, 1800, 1800},      // an equal score is stored again
      {0.5, 3, 0, 0, 0},              // under a second
      {1e9, 4, 0, INT_MAX, INT_MAX},  // saturates instead of wrapping
  };
  for (const auto& c : cases) {
    GameData::SetLevel(5);
    GameData::starCollected = c.stars;
    GameData::SetLevelBest(c.bestBefore, 5, GameData::currentMode);
    // The total carries over from row to row, so each row is measured against the total just
    // before it.
    int totalBefore = GameData::GetTotalScore();
    completion.SetScore(c.seconds);
    EXPECT_EQ(completion.animatedScore, c.score) << c.seconds;
    EXPECT_EQ(completion.animatedBestScore, c.best) << c.seconds;
    EXPECT_EQ(GameData::GetLevelBest(5, GameData::currentMode), c.best) << c.seconds;
    EXPECT_EQ(GameData::GetCurrentLevelStar(5, GameData::currentMode), c.stars) << c.seconds;
    // Summed in long long because the last row adds INT_MAX, which would overflow an int before it
    // could be capped.
    const long long sum = static_cast<long long>(totalBefore) + c.score;
    const int total = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    EXPECT_EQ(GameData::GetTotalScore(), total) << c.seconds;
    EXPECT_EQ(completion.animatedTotalScore, total) << c.seconds;
  }
}

TEST_F(CompletionPart, OnlyOpeningALockedLevelEarnsTheLuckyPanel) {
  GameData::SetLevel(3);
  completion.UnLockNextLevel();
  EXPECT_TRUE(GameData::IsLevelUnlock(4, GameData::currentMode));
  EXPECT_TRUE(completion.canShowLuckyPanel);

  // A new part has its own flag but shares the store, where level 4 is now open.
  LevelCompletion again{*owner};
  again.UnLockNextLevel();
  EXPECT_FALSE(again.canShowLuckyPanel) << "level 4 was open already";
}

TEST_F(CompletionPart, NextLevelStopsAtTheLast) {
  // 16 is the last level: 15 still moves on, while 16 and the out-of-range 20 both give 16.
  const std::pair<int, int> table[] = {{1, 2}, {15, 16}, {16, 16}, {20, 16}};
  for (auto [level, next] : table) {
    GameData::SetLevel(level);
    EXPECT_EQ(LevelCompletion::NextLevel(), next) << level;
  }
}

}  // namespace
}  // namespace ps
