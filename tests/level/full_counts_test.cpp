/*
 * Pushes the coin, star and score counts up to or past INT_MAX through events in a loaded level
 * and expects them to stop there. Each row of a table sets its own starting count, triggers an
 * addition and names the count to read back. One loop runs the rows on the same game: it enters
 * the row's level, calls add, then compares count() with INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/game_data.h"
#include "level/game_manager.h"
#include "tests/level/level_fixture.h"

namespace ps {
namespace {

using FullCounts = testing::LevelTest;

// Every way a level adds to a count, started at the count's limit: the count
// stays there instead of wrapping to a negative balance.
TEST_F(FullCounts, EveryAdditionInALevelHoldsAtTheLimit) {
  struct Case {
    const char* name;
    int level;
    std::function<void(GameManager&)> add;
    std::function<int()> count;
  };
  // Returns a reader, not a value, so the store is read after add has run. The key is kept as a
  // pointer, so it must outlive the table, as the literals here do.
  auto stored = [this](const char* key) {
    return [this, key] { return game.prefs().GetInt(key); };
  };
  const Case cases[] = {
      {"coin pickup", 1,
       [&](GameManager&) {
         GameData::SetCoins(INT_MAX - 3);
         Probe("colBody", game.Find("coin")->transform().position());
         game.Run(0.2f);
         EXPECT_EQ(game.Find("coin"), nullptr) << "the coin was not taken";
       },
       stored("Coins")},
      {"star pickup", 1,
       [&](GameManager&) {
         GameData::starCollected = INT_MAX;
         Probe("colBody", game.Find("star")->transform().position());
         game.Run(0.2f);
         EXPECT_EQ(game.Find("star"), nullptr) << "the star was not taken";
       },
       [] { return GameData::starCollected; }},
      {"coin video", 1,
       [](GameManager& gm) {
         GameData::SetCoins(INT_MAX);
         gm.rewardFor = "Coins";
         gm.OnCallBackVideo();
       },
       stored("Coins")},
      {"x coins video", 1,
       [](GameManager& gm) {
         GameData::SetCoins(INT_MAX - 1);
         gm.rewardFor = "XCoins";
         gm.OnCallBackVideo();
       },
       stored("Coins")},
      {"minutes claim", 1,
       [](GameManager& gm) {
         // The claim pays 100, so from INT_MAX - 99 a plain sum would land one past the limit.
         GameData::SetCoins(INT_MAX - 99);
         gm.OnClaim10Min();
       },
       stored("Coins")},
      {"total score", 3,
       [&](GameManager& gm) {
         GameData::SetTotalScore(INT_MAX - 10);
         game.Run(10.1f);
         gm.OnLevelCompleted();
         EXPECT_EQ(gm.completion.animatedTotalScore, INT_MAX) << "the total the panel counts up to";
       },
       stored("TotalScore")},
      {"score of a full star count", 3,
       [&](GameManager& gm) {
         GameData::starCollected = INT_MAX;
         game.Run(10.1f);
         gm.OnLevelCompleted();
         EXPECT_EQ(gm.completion.animatedScore, INT_MAX);
         EXPECT_EQ(GameData::GetLevelBest(3, 1), INT_MAX);
       },
       stored("TotalScore")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entering a level puts starCollected back to 3, so a row must set its count inside add, after
    // this call.
    GameManager& gm = Enter(c.level);
    c.add(gm);
    EXPECT_EQ(c.count(), INT_MAX);
  }
}

}  // namespace
}  // namespace ps
