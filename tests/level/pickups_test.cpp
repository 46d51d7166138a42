#include <gtest/gtest.h>

#include "core/runtime.h"
#include "data/game_data.h"
#include "level/dollar_handler.h"
#include "tests/level/level_fixture.h"

namespace ps {
namespace {

using testing::LevelTest;

class Pickups : public LevelTest {};

// Level1 has a star at z -15 and a coin at z 15 on the straight way to its bay.
TEST_F(Pickups, DrivingThroughAStarAndACoinTakesEachOnce) {
  Enter(1);
  GameData::SetCoins(40);
  ASSERT_TRUE(DriveUntil([&] { return game.Find("star") == nullptr; }, 8));
  EXPECT_EQ(GameData::starCollected, 4);
  EXPECT_NE(game.Find("StarSound"), nullptr);
  ASSERT_TRUE(DriveUntil([&] { return game.Find("coin") == nullptr; }, 8));
  EXPECT_EQ(game.prefs().GetInt("Coins"), 50) << "stored at once";
  EXPECT_NE(game.Find("CoinSound"), nullptr);
  DriveUntil([] { return false; }, 1);
  EXPECT_EQ(GameData::starCollected, 4);
  EXPECT_EQ(GameData::GetCoins(), 50);
}

// The counter the player reads: the coins held from the start, up by the
// pickup's 10 in the frame it is taken, and following a balance changed
// by a reward video too.
TEST_F(Pickups, TheHudCoinCounterShowsTheCoinsHeldAndCountsUpOnAPickup) {
  game.prefs().SetInt("Coins", 40);
  Enter(1);
  EXPECT_EQ(game.TextOf("coinsText"), "40");
  EXPECT_TRUE(game.IsActive("coinIcon"));
  ASSERT_TRUE(DriveUntil([&] { return GameData::GetCoins() != 40; }, 8));
  EXPECT_EQ(game.TextOf("coinsText"), "50");
  gm().OnWatchToGetCoins();
  gm().OnCallBackVideo();
  game.Frame();
  EXPECT_EQ(game.TextOf("coinsText"), "550");
}

// Two bodies named "colBody" reach each pickup in the same step; names that
// only resemble it take nothing.
TEST_F(Pickups, OnlyTheBodyColliderTakesAPickupAndOnlyOnce) {
  struct Case {
    std::vector<const char*> names;
    int stars, coins;
  };
  for (const Case& c : {Case{{"colBody", "colBody"}, 4, 10}, Case{{"colBodyX"}, 3, 0},
                        Case{{"xcolBody"}, 3, 0}, Case{{"ColBody"}, 3, 0}}) {
    Enter(1);
    GameData::SetCoins(0);
    Vec3 star = game.Find("star")->transform().position();
    Vec3 coin = game.Find("coin")->transform().position();
    for (const char* name : c.names) {
      Probe(name, star);
      Probe(name, coin);
    }
    game.Run(0.2f);
    EXPECT_EQ(GameData::starCollected, c.stars) << c.names[0];
    EXPECT_EQ(GameData::GetCoins(), c.coins) << c.names[0];
    EXPECT_EQ(game.Find("star") == nullptr, c.stars == 4) << c.names[0];
  }
}

TEST_F(Pickups, CoinsTakenBeforeAFailureStayAfterARetry) {
  Enter(1);
  Probe("colBody", game.Find("coin")->transform().position());
  game.Run(0.2f);
  gm().ShowLevelFailed();
  game.Run(4.1f);
  game.Click("retryLF");
  ASSERT_GT(game.RunUntil([&] { return GameManager::instance && !gm().isPageThere; }, 6), 0);
  EXPECT_EQ(GameData::GetCoins(), DollarHandler::kCoins);
  EXPECT_NE(game.Find("coin"), nullptr) << "the new play has its coin back";
}

}  // namespace
}  // namespace ps
