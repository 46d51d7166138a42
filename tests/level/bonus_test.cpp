/*
 * Checks the rewards that follow a completed level: the lucky boxes, where one pick wins or loses,
 * and the minutes-reward panel, which pays coins. The fixture's helpers drive a level up to the
 * wanted panel, because what opens after the next button depends on whether the completion
 * unlocked a level and on how long ago GameData::startTime was set. The tests then tap widgets by
 * name, advance game time and read positions, scales, active flags and the coin balance.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/random.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "tests/level/end_of_level_fixture.h"
#include "vehicle/exploder.h"

namespace ps {
namespace {

// Times are sampled once a frame, so the time checks below give their slack in frames.
constexpr float kFrame = testing::TestGame::kFrame;

class BonusTest : public testing::EndOfLevelTest {
 protected:
  // A first completion of level 2 with its next button pressed inside the
  // minute: the lucky boxes slide in.
  GameManager& AtTheLuckyBoxes() {
    GameManager& gm = Enter(2);
    game.Run(2);
    gm.OnLevelCompleted();
    game.Run(4);
    // No time has passed since the gate, so the minutes-reward panel is not due and next leads to
    // the boxes.
    GameData::startTime = Now();
    game.Click("nextLC");
    game.Run(1.1f);
    EXPECT_EQ(gm.luckyPanel->transform().localPosition().x, 0);
    return gm;
  }
  // The minutes-reward panel open after a replay of level 2 (no boxes).
  GameManager& AtTheMinutesRewards() {
    // With level 3 open beforehand, completing level 2 unlocks nothing new, which is what keeps
    // the boxes away.
    GameData::UnlockLevel(3, 1);
    GameManager& gm = Enter(2);
    game.Run(2);
    gm.OnLevelCompleted();
    game.Run(4);
    // 61 s is just past the 60 s after which the panel is due.
    GameData::startTime = Now() - 61;
    game.Click("nextLC");
    game.Run(0.6f);
    EXPECT_EQ(gm.bonus.minutesRewards->transform().localScale().x, 1);
    return gm;
  }
  // A box whose exploder object is gone counts as not burst.
  static bool Burst(GameManager& gm, int n) {
    GameObject* shell = gm.bonus.exploder[static_cast<std::size_t>(n)].get();
    return shell && shell->GetComponent<exploder>()->hit;
  }
  static bool LabelShown(GameManager& gm, int n) {
    return gm.bonus.rewardNo[static_cast<std::size_t>(n)]->gameObject().activeSelf();
  }
};

TEST_F(BonusTest, ShuffleMovesTheBoxesByTheDrawnRow) {
  GameManager& gm = Enter(2);
  std::array<Vec3, 4> p;
  // Boxes are numbered from 1, so slot 0 stays unused.
  for (int i = 1; i <= 3; ++i) p[i] = gm.bonus.luckyBoxes[i]->transform().localPosition();
  // Row r: the old places boxes 1, 2 and 3 take.
  const int table[7][3] = {{}, {1, 2, 3}, {2, 1, 3}, {3, 2, 1}, {3, 1, 2}, {1, 3, 2}, {2, 3, 1}};
  std::set<int> seen;
  // Tries seeds until all six rows have come up; the bound of 200 ends the loop if one never does,
  // and the last check then fails.
  for (std::uint64_t seed = 1; seed < 200 && seen.size() < 6; ++seed) {
    // Seeding twice with the same value lets the test learn the row that the shuffle is about to
    // draw. This holds only while SwipeTheLuckyBoxes makes the same Range(1, 7) its first draw.
    random::Seed(seed);
    int r = random::Range(1, 7);
    seen.insert(r);
    // Each round starts from the original places, since the expected ones are given in terms of
    // them. For row 4, {3, 1, 2}, box 1 must land on p[3], box 2 on p[1] and box 3 on p[2].
    for (int i = 1; i <= 3; ++i) gm.bonus.luckyBoxes[i]->transform().SetLocalPosition(p[i]);
    random::Seed(seed);
    gm.SwipeTheLuckyBoxes();
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(gm.bonus.luckyBoxes[i]->transform().localPosition(), p[table[r][i - 1]])
          << "row " << r << " box " << i;
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(BonusTest, AReplayGoesStraightToTheMenu) {
  GameData::UnlockLevel(3, 1);
  GameManager& gm = Enter(2);
  gm.OnLevelCompleted();
  game.Run(4);
  GameData::startTime = Now();
  game.Click("nextLC");
  EXPECT_TRUE(game.IsActive("loadingPanel"));
  game.Run(1);
  // The boxes' panel has not slid in: at x 0 it would be on screen.
  EXPECT_NE(gm.luckyPanel->transform().localPosition().x, 0);
}

TEST_F(BonusTest, AWinningBoxMovesToTheCentreWithTheClaimButton) {
  GameManager& gm = AtTheLuckyBoxes();
  Vec3 from = gm.bonus.luckyBoxes[2]->transform().localPosition();
  game.Click("luckyBox2");
  EXPECT_EQ(gm.bonus.luckyNo, 2);
  EXPECT_TRUE(Burst(gm, 2));
  EXPECT_TRUE(LabelShown(gm, 2));
  EXPECT_FALSE(gm.bonus.luckyBoxes[1]->activeSelf());
  EXPECT_FALSE(gm.bonus.luckyBoxes[3]->activeSelf());
  EXPECT_TRUE(game.IsActive("claimBtn_Lucky"));
  EXPECT_FALSE(game.IsActive("continueBtn_Unlucky"));
  game.Run(0.2f);
  EXPECT_EQ(gm.bonus.luckyBoxes[2]->transform().localPosition(), from) << "waits 0.25 s";
  // 1.3 s after the tap in all, enough for the wait and the move.
  game.Run(1.1f);
  Vec3 at = gm.bonus.luckyBoxes[2]->transform().localPosition();
  Vec3 centre = gm.bonus.middlePos->transform().localPosition();
  EXPECT_NEAR(at.x, centre.x, 0.01f);
  EXPECT_NEAR(at.y, centre.y, 0.01f);

  game.Click("claimBtn_Lucky");
  EXPECT_FALSE(gm.bonus.rewardNo[2]->enabled());
  EXPECT_FALSE(game.IsActive("claimBtn_Lucky"));
  game.Run(1.1f);
  EXPECT_NEAR(gm.bonus.titeLuckyPanel->transform().localPosition().y, 470, 0.01f);
  EXPECT_NEAR(gm.bonus.bottomTextLuckyPanel->transform().localPosition().y, -470, 0.01f);
  game.RunUntil([&] { return game.scene() == "Menu"; }, 6);
  EXPECT_EQ(game.scene(), "Menu");
}

TEST_F(BonusTest, TheLosingBoxBurstsThemAllThenOffersTheLossButtons) {
  GameManager& gm = AtTheLuckyBoxes();
  game.Click("luckyBox3");
  float tapped = Now();
  EXPECT_TRUE(LabelShown(gm, 3));
  // -1 means not seen yet, so each time is taken once, at the first frame that shows the change.
  std::array<float, 4> burst{-1, -1, -1, -1}, labelled{-1, -1, -1, -1};
  float buttonsAt = -1;
  for (int f = 0; f < 60 * 4; ++f) {
    game.Frame();
    for (int i = 1; i <= 2; ++i) {
      if (burst[i] < 0 && Burst(gm, i)) burst[i] = Now() - tapped;
      if (labelled[i] < 0 && LabelShown(gm, i)) labelled[i] = Now() - tapped;
    }
    if (buttonsAt < 0 && game.IsActive("continueBtn_Unlucky")) buttonsAt = Now() - tapped;
  }
  // The steps are 0.55 s apart: 0.55, 1.1 and 1.65 for the third box, then 1 s more gives the
  // buttons at 2.65. The slack grows along the way because each wait may end a little late.
  EXPECT_NEAR(burst[1], 0.55f, 1.5f * kFrame);
  EXPECT_NEAR(burst[2], 1.1f, 2.5f * kFrame);
  EXPECT_EQ(labelled[1], burst[1]);
  EXPECT_EQ(labelled[2], burst[2]);
  EXPECT_NEAR(buttonsAt, 2.65f, 4 * kFrame) << "1 s after the third box";
  EXPECT_EQ(gm.bonus.textForBetterThenNExtTime->text, "Better Luck Next Time");
  EXPECT_FALSE(game.IsActive("claimBtn_Lucky"));

  game.Click("continueBtn_Unlucky");
  game.Run(0.3f);
  // The boxes' parents are scaled away, not the boxes themselves.
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(gm.bonus.luckyBoxes[i]->parent()->transform().localScale(), Vec3(0, 0, 0));
  game.RunUntil([&] { return game.scene() == "Menu"; }, 6);
  EXPECT_EQ(game.scene(), "Menu");
}

// A second box tapped while the loss plays out does not win as well.
TEST_F(BonusTest, OnePickAPanel) {
  GameManager& gm = AtTheLuckyBoxes();
  Vec3 box1 = gm.bonus.luckyBoxes[1]->transform().localPosition();
  game.Click("luckyBox3");
  // At 0.2 s the first burst, due at 0.55 s, is still to come, so the second tap falls inside the
  // loss.
  game.Run(0.2f);
  game.Click("luckyBox1");
  game.Run(3);
  EXPECT_EQ(gm.bonus.luckyNo, 3);
  EXPECT_FALSE(game.IsActive("claimBtn_Lucky"));
  EXPECT_TRUE(game.IsActive("continueBtn_Unlucky"));
  // A win on box 1 would have hidden box 2 and moved box 1 to the centre.
  EXPECT_TRUE(gm.bonus.luckyBoxes[2]->activeSelf());
  EXPECT_EQ(gm.bonus.luckyBoxes[1]->transform().localPosition(), box1);
}

TEST_F(BonusTest, PlainMinutesClaimPaysOneHundredOnce) {
  game.prefs().SetInt("Coins", 40);
  GameManager& gm = AtTheMinutesRewards();
  game.Click("claimBtn_Minutes");
  game.Click("claimBtn_Minutes");  // a double tap
  EXPECT_EQ(GameData::GetCoins(), 140);
  EXPECT_TRUE(game.IsActive("coinsAnimationPack"));
  game.Run(1.8f);
  EXPECT_EQ(gm.bonus.minutesRewards->transform().localScale().x, 0);
  EXPECT_TRUE(game.IsActive("loadingPanel")) << "no boxes after a replay";
}

// The simulated video comes with the menu and stays across the scene load.
TEST_F(BonusTest, VideoMinutesClaimPaysTwoHundredWhenTheVideoEnds) {
  game.Load("Menu");
  game.prefs().SetInt("Coins", 40);
  GameManager& gm = AtTheMinutesRewards();
  game.Click("xcoinsBtn_Minutes");
  EXPECT_EQ(gm.rewardFor, "XCoins");
  ASSERT_TRUE(game.IsActive("testVideoPanel"));
  // The close button marks the end of the video; coins must wait until it is pressed, then go from
  // 40 to 240.
  game.RunUntil([&] { return game.IsActive("closeBtn"); }, 30);
  EXPECT_EQ(GameData::GetCoins(), 40) << "nothing while the video plays";
  EXPECT_FALSE(game.IsActive("coinsAnimationPack"));
  game.Click("closeBtn");
  EXPECT_EQ(GameData::GetCoins(), 240);
  EXPECT_TRUE(game.IsActive("coinsAnimationPack"));
  game.Click("claimBtn_Minutes");
  EXPECT_EQ(GameData::GetCoins(), 240) << "the panel pays once";
}

}  // namespace
}  // namespace ps
