/*
 * Checks the bonus panel on its own, without a level: the one-time coin claim and the pick among
 * three lucky boxes. The fixture builds the objects the panel points at and counts its onClaimed
 * calls, and each box carries a Shell that counts the bursts sent to it. A test calls a panel
 * method, lets game time run so that the timed steps happen, then looks at the boxes, buttons and
 * counters. Which steps have happened depends on the seconds run, so the waits sit between the
 * moments being told apart.
 */
#include "level/level_bonus.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui.h"
#include "data/game_data.h"
#include "tests/level/part_fixture.h"

namespace ps {
namespace {

// Stands in for a box's shell: hears the burst the losing sequence sends.
class Shell : public Component {
 public:
  void ExplodeNow() { ++bursts; }
  // The burst arrives as a method name, so ExplodeNow must be listed here for the call to reach
  // this class.
  const MethodTable* Methods() const override {
    static const MethodTable table{{"ExplodeNow", Bind<&Shell::ExplodeNow>()}};
    return &table;
  }
  int bursts = 0;
};

class BonusPart : public testing::PartTest {
 protected:
  // Box numbers run from 1 to 3 and index the arrays directly, which leaves slot 0 unused. The
  // boxes stand at x = 100, 200 and 300, so a position tells which place a box is in. Rewards and
  // buttons start hidden because the tests read their active state as the result.
  BonusPart() {
    bonus.onClaimed = [this] { ++claimed; };
    bonus.coinsAnimationPack = &Object("coinsAnimationPack");
    bonus.coinsAnimationPack->SetActive(false);
    bonus.minutesRewards = &Object("minutesRewards");
    bonus.middlePos = &Object("middlePos");
    bonus.middlePos->transform().SetLocalPosition({0, 10, 0});
    for (int i = 1; i <= 3; ++i) {
      auto n = static_cast<std::size_t>(i);
      GameObject& holder = Object("holder" + std::to_string(i));
      GameObject& box = Object("box" + std::to_string(i), &holder);
      box.transform().SetLocalPosition({100.0f * static_cast<float>(i), 0, 5});
      bonus.luckyBoxes[n] = &box;
      shells[n] = &box.AddComponent<Shell>();
      // The box is its own exploder, so the Shell added to it above is what receives the burst.
      bonus.exploder[n] = &box;
      bonus.rewardNo[n] = &Make<Text>("reward" + std::to_string(i));
      bonus.rewardNo[n]->gameObject().SetActive(false);
    }
    bonus.luckyBtns = {&Object("claim")};
    bonus.unluckyBtns = {&Object("home")};
    for (GameObject* b : {bonus.luckyBtns[0], bonus.unluckyBtns[0]}) b->SetActive(false);
    bonus.textForBetterThenNExtTime = &Make<Text>("betterLuck");
  }
  bool Shown(int n) {
    return bonus.rewardNo[static_cast<std::size_t>(n)]->gameObject().activeSelf();
  }

  LevelBonus bonus{*owner};
  std::array<Shell*, 4> shells{};
  int claimed = 0;
};

TEST_F(BonusPart, AClaimPaysOncePerPanelThenMovesOn) {
  int coins = GameData::GetCoins();
  EXPECT_TRUE(bonus.OnClaim10Min());
  EXPECT_EQ(GameData::GetCoins(), coins + 100);
  EXPECT_TRUE(bonus.coinsAnimationPack->activeSelf());
  EXPECT_FALSE(bonus.OnClaim10Min());
  EXPECT_FALSE(bonus.XCoinsClaim()) << "the video claim is spent with it";
  EXPECT_EQ(GameData::GetCoins(), coins + 100);
  EXPECT_EQ(claimed, 0);
  // The claim reports only after about a second: no call is seen right after the claim, one after
  // 1.05 s.
  game.Run(1.05f);
  EXPECT_EQ(claimed, 1);
  game.Run(1);
  EXPECT_EQ(bonus.minutesRewards->transform().localScale(), (Vec3{0, 0, 1}));
}

TEST_F(BonusPart, AWinningBoxComesToTheMiddleAloneAndASecondPickIsIgnored) {
  bonus.ShowRewards(2);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(bonus.luckyBoxes[1]->activeSelf());
  EXPECT_FALSE(bonus.luckyBoxes[3]->activeSelf());
  EXPECT_TRUE(bonus.luckyBtns[0]->activeSelf());
  game.Run(1.5f);
  // x and y come from middlePos, while z stays the box's own 5.
  EXPECT_EQ(bonus.luckyBoxes[2]->transform().localPosition(), (Vec3{0, 10, 5}));

  bonus.ShowRewards(3);
  game.Run(4);
  EXPECT_EQ(bonus.luckyNo, 2);
  EXPECT_FALSE(Shown(3));
  EXPECT_FALSE(bonus.unluckyBtns[0]->activeSelf());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(shells[static_cast<std::size_t>(i)]->bursts, 0);
}

TEST_F(BonusPart, TheLosingBoxBurstsAllThreeThenOffersTheWayHome) {
  bonus.ShowRewards(3);
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(Shown(1));
  // The bursts come one after another: 0.6 s in, only the first box has gone off, and by 2.8 s all
  // three have.
  game.Run(0.6f);
  EXPECT_EQ(shells[1]->bursts, 1);
  EXPECT_EQ(shells[2]->bursts, 0);
  game.Run(2.2f);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(shells[static_cast<std::size_t>(i)]->bursts, 1) << i;
    EXPECT_TRUE(Shown(i)) << i;
  }
  EXPECT_TRUE(bonus.unluckyBtns[0]->activeSelf());
  EXPECT_FALSE(bonus.luckyBtns[0]->activeSelf());
  EXPECT_EQ(bonus.textForBetterThenNExtTime->text, "Better Luck Next Time");
}

TEST_F(BonusPart, AnUnknownRewardNumberIsIgnored) {
  for (int n : {0, 4, -1}) bonus.ShowRewards(n);
  EXPECT_EQ(bonus.luckyNo, 0);
  bonus.ShowRewards(1);
  EXPECT_EQ(bonus.luckyNo, 1) << "a real pick still counts";
}

// A deal may leave the order unchanged, so movement is asked for just once in ten rounds, while
// the set of places is checked after each.
TEST_F(BonusPart, SwipingDealsTheBoxesOverTheirOldPlaces) {
  auto places = [this] {
    std::vector<float> x;
    for (int i = 1; i <= 3; ++i)
      x.push_back(bonus.luckyBoxes[static_cast<std::size_t>(i)]->transform().localPosition().x);
    return x;
  };
  const std::vector<float> before = places();
  bool moved = false;
  for (int round = 0; round < 10; ++round) {
    bonus.SwipeTheLuckyBoxes();
    std::vector<float> after = places();
    moved = moved || after != before;
    // The starting places are already in ascending order, so the sorted result equals them only if
    // the boxes share out the same three places with none lost or doubled.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace ps
