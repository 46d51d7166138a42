/*
 * Follows the player across the change of scene in both directions. The first test picks a level,
 * a family and a model in the menu and checks that the level scene starts with them; the second
 * leaves a level as won and checks which screen the menu opens on. The two scenes pass their
 * choices on through the stored values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/background_music.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "tests/menu/menu_fixture.h"

namespace ps::testing {
namespace {

TEST_F(MenuTest, PlayStoresTheChoicesAndLoadsTheLevelBehindTheLoadingPage) {
  // Level 3 is the one to be played, level 5 lets the second family be used, and model 2 of that
  // family has to be open to be driven.
  GameData::UnlockLevel(3, 1);
  GameData::UnlockLevel(5, 1);
  GameData::UnLockVehicle(2, 2);
  Enter();
  Open("LevelSelection");
  game().Click("LevelButton3");
  game().Run(1.2f);
  game().Click("typeBtn2");
  game().Click("nextPlayerBtn");
  game().Click("playBtn_Player");

  EXPECT_TRUE(game().IsActive("loadingPage"));
  const auto& tips = menu().msg;
  EXPECT_NE(std::find(tips.begin(), tips.end(), game().TextOf("loadingMsg")), tips.end());
  EXPECT_EQ(game().prefs().GetInt("Level"), 3);
  EXPECT_EQ(game().prefs().GetInt("CarMode"), 2);
  EXPECT_EQ(game().prefs().GetInt("Vehicle"), 2);

  float took = game().RunUntil([&] { return game().scene() == "InGame"; }, 6);
  EXPECT_NEAR(took, 4.5f, 2 * TestGame::kFrame);
  EXPECT_EQ(Count("ad", "page", "loading"), 1);
  ASSERT_NE(GameManager::instance, nullptr);
  ASSERT_NE(GameManager::instance->player, nullptr);
  EXPECT_EQ(GameManager::instance->player->name(), "retro2");
  EXPECT_EQ(Menu::instance, nullptr);
  EXPECT_EQ(BackgroundMusic::instance, nullptr) << "the level's music switch must not reach it";
}

TEST_F(MenuTest, BackFromAWonLevelOpensTheListWithTheNextLevelOpen) {
  GameData::SetLevel(3);
  GameData::UnlockLevel(3, 1);
  game().Load("InGame");
  game().Run(1);
  // What the level's completion leaves in the store.
  GameData::UnlockLevel(4, 1);
  // This mark makes the menu open on the level list instead of the main screen.
  GameData::SetComeFrom("Com");
  game().Click("pauseBtn");
  game().Click("homeBtn_Pause");
  ASSERT_GE(game().RunUntil([&] { return game().scene() == "Menu"; }, 7), 0);
  game().Run(1);

  EXPECT_EQ(page(), "LevelSelection");
  EXPECT_TRUE(OnScreen("LevelSelection"));
  EXPECT_FALSE(Shown("lockObj4"));
  EXPECT_TRUE(Shown("lockObj5"));
  EXPECT_EQ(Obj("contentLevelSelection")->GetComponent<RectTransform>()->anchoredPosition().x,
            -700);
  game().Click("LevelButton4");
  game().Run(1.2f);
  EXPECT_EQ(page(), "PlayerSelection");
}

}  // namespace
}  // namespace ps::testing
