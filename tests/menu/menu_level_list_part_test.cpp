/*
 * Tests the level list's logic alone, on a bare owner and five buttons instead of the menu scene.
 * OnLevelClick returns true for an open level and chooses it; for a locked one it starts a chain
 * of videos, which OnVideoWatched counts until the level opens. The count lives in the rewards
 * object handed to the list, so a test can set it beforehand.
 */
#include <gtest/gtest.h>

#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "menu/menu_level_list.h"
#include "menu/menu_rewards.h"
#include "tests/menu/menu_part_fixture.h"

namespace ps::testing {
namespace {

class LevelListPartTest : public MenuPartTest {
 protected:
  LevelListPartTest() {
    for (int n = 1; n <= 5; ++n) {
      auto& b = Make<LevelButtons>("LevelButton" + std::to_string(n));
      b.levelNo = n;
      b.lockObj = &Object("lockObj" + std::to_string(n), &b.gameObject());
      buttons.push_back(&b);
    }
    game.Frame();  // the buttons start and show their locks
  }
  // Levels count from 1 and the vector from 0, so level 1 is buttons[0]. Only 1 to 5 may be asked
  // for.
  LevelButtons& Button(int n) { return *buttons[static_cast<std::size_t>(n - 1)]; }
  bool Locked(int n) { return Button(n).lockObj->activeSelf(); }

  // Declared before the list, because members are built in this order and the list is given the
  // rewards object.
  MenuRewards rewards;
  MenuLevelList list{*owner, rewards};
  std::vector<LevelButtons*> buttons;
};

TEST_F(LevelListPartTest, AnOpenLevelIsChosenAndALockedOneAsksForItsFirstVideo) {
  EXPECT_TRUE(list.OnLevelClick(1, &Button(1)));
  EXPECT_EQ(GameData::GetLevel(), 1);
  EXPECT_EQ(rewards.rewardFor, "") << "no video for an open level";

  GameData::SetLevel(1);
  EXPECT_FALSE(list.OnLevelClick(4, &Button(4)));
  EXPECT_EQ(rewards.rewardFor, "Level");
  EXPECT_EQ(list.levelToUnlock, 4);
  EXPECT_EQ(list.CurrentlevelBtn, &Button(4));
  EXPECT_EQ(GameData::GetLevel(), 1) << "a locked level is not chosen";
}

// A chain left after one video (of another level) counts on: level 3 needs
// three, so two more open it.
TEST_F(LevelListPartTest, TheChainCountsOnFromTheVisitsCountAndOpensTheLevelForEveryButton) {
  rewards.watchCount = 1;
  ASSERT_FALSE(list.OnLevelClick(3, &Button(3)));
  list.OnVideoWatched();
  EXPECT_EQ(rewards.watchCount, 2);
  EXPECT_EQ(GameData::AlreadyWatchVideo(3, "Level"), 1);
  EXPECT_FALSE(GameData::IsLevelUnlock(3, kLevelMode));
  game.Run(0.45f);
  EXPECT_TRUE(owner->calls.empty());
  game.Run(0.1f);
  EXPECT_EQ(Called(), std::vector<std::string>{"ShowRewardVideo"}) << "the next video, 0.5 s on";

  list.OnVideoWatched();
  EXPECT_TRUE(GameData::IsLevelUnlock(3, kLevelMode));
  EXPECT_EQ(rewards.watchCount, 0);
  EXPECT_EQ(GameData::AlreadyWatchVideo(3, "Level"), 2);
  EXPECT_FALSE(Locked(3)) << "the list shows it open";
  EXPECT_TRUE(Locked(2));
  EXPECT_TRUE(Locked(5));
  game.Run(1);
  EXPECT_EQ(owner->calls.size(), 1u) << "no video after the level opened";
}

TEST_F(LevelListPartTest, LevelsOutsideTheTableNeedAsManyAsItsEnds) {
  struct Case {
    int level, videos;
  };
  for (Case c :
       {Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{15, 9}, Case{22, 9}, Case{23, 9}, Case{1000, 9}})
    EXPECT_EQ(list.VideosForLevel(c.level), c.videos) << c.level;
  // Levels past the table use its last entry: once that is 12, level 40 needs 12, while level 21
  // has an entry of its own and keeps 9.
  list.levelWatchCount.back() = 12;
  EXPECT_EQ(list.VideosForLevel(40), 12);
  EXPECT_EQ(list.VideosForLevel(21), 9);
}

}  // namespace
}  // namespace ps::testing
