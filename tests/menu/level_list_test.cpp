/*
 * Plays the level selection page as a player would, with clicks, pointer and wheel input and
 * finished reward videos, and checks what the page shows and what the store keeps. A test loads
 * the menu with Enter, usually goes on to the list with Open, and runs the game clock so that
 * animations and delays are over before it looks. Values stored before Enter are there when the
 * menu loads. A locked level asks for videos, and a call to OnCallBackVideo reports one as
 * watched.
 */
#include <gtest/gtest.h>

#include "core/ui.h"
#include "data/game_data.h"
#include "tests/menu/menu_fixture.h"

namespace ps::testing {
namespace {

TEST_F(MenuTest, LevelButtonsShowNumberBestStarsLockAndWatchLabel) {
  GameData::UnlockLevel(3, 1);
  GameData::SetLevelBest(1234, 3, 1);
  GameData::SetCurrentLevelStar(3, 2, 1);
  Enter();
  Open("LevelSelection");

  EXPECT_EQ(game().TextOf("levelText1"), "Level 1");
  EXPECT_EQ(game().TextOf("levelBest1"), "0");
  EXPECT_TRUE(Shown("unlockObj1")) << "level 1 is open with an empty store";
  EXPECT_FALSE(Shown("lockObj1"));
  EXPECT_FALSE(Shown("watchText1"));

  EXPECT_EQ(game().TextOf("levelBest3"), "1234");
  EXPECT_TRUE(Shown("star3_1"));
  EXPECT_TRUE(Shown("star3_2"));
  EXPECT_FALSE(Shown("star3_3"));
  EXPECT_FALSE(Shown("lockObj3"));

  struct Locked {
    int level;
    const char* label;
  };
  // The label tells how many videos the level needs: 2 for level 2, 4 for level 5, and 9 for both
  // 15 and 16.
  for (Locked l : {Locked{2, "Watch 2X"}, Locked{5, "Watch 4X"}, Locked{15, "Watch 9X"},
                   Locked{16, "Watch 9X"}}) {
    std::string n = std::to_string(l.level);
    EXPECT_EQ(game().TextOf("levelText" + n), "Level " + n);
    EXPECT_TRUE(Shown("lockObj" + n)) << n;
    EXPECT_FALSE(Shown("unlockObj" + n)) << n;
    EXPECT_TRUE(Shown("watchText" + n)) << n;
    EXPECT_EQ(game().TextOf("watchText" + n), l.label);
  }
}

TEST_F(MenuTest, ListScrollsToTheCurrentLevelOncePerVisit) {
  struct Case {
    int level;
    float x;
  };
  // Levels 1 and 2 leave the list at its start, 3 and 4 share -700, and 15 and 16 share the
  // furthest position, -4600. Level 17 gives 0 again.
  const Case cases[] = {{1, 0},     {2, 0},      {3, -700},   {4, -700},   {5, -1419},  {8, -2055},
                        {9, -2675}, {12, -3411}, {13, -3988}, {15, -4600}, {16, -4600}, {17, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Each case gets a new game, so it does not see the store of the case before.
    Reset();
    GameData::SetLevel(c.level);
    game().prefs().SetString("ComeFrom", "Com");
    Enter();
    auto* content = Obj("contentLevelSelection")->GetComponent<RectTransform>();
    EXPECT_EQ(content->anchoredPosition().x, c.x);
    EXPECT_EQ(content->anchoredPosition().y, 0);
  }

  // A second opening in the same visit leaves the list where the player put it.
  Reset();
  GameData::SetLevel(9);
  Enter();
  Open("LevelSelection");
  auto* content = Obj("contentLevelSelection")->GetComponent<RectTransform>();
  ASSERT_EQ(content->anchoredPosition().x, -2675);
  // -100 is none of the positions in the table, so finding it again after closing and reopening
  // the page shows that the list was not scrolled anew.
  content->SetAnchoredPosition({-100, 0});
  game().Click("closeBtn_LevelSelection");
  game().Run(1.2f);
  game().Click("playBtn_Menu");
  game().Run(1.2f);
  EXPECT_EQ(content->anchoredPosition().x, -100);
}

// The player drags the list sideways; a drag that starts on a level is a
// scroll, not a tap, while a tap still opens the level. The wheel scrolls too.
TEST_F(MenuTest, TheLevelListScrollsByDragAndWheelWithoutTappingALevel) {
  Enter();
  Open("LevelSelection");
  Input& input = game().rt().input();
  auto* content = Obj("contentLevelSelection")->GetComponent<RectTransform>();
  GameObject& level1 = *Obj("LevelButton1");
  const Vec2 start = ComputeRect(level1).center();
  // As a touch or the mouse would: the widget under the pointer is pressed
  // and the same one released.
  GameObject* held = nullptr;
  auto press = [&](GameObject& o, Vec2 at) {
    input.SetPointer(at, true);
    held = &o;
    for (auto& c : o.components()) c->OnPointerDown();
  };
  auto release = [&](Vec2 at) {
    input.SetPointer(at, false);
    // The release goes to the widget that was pressed, even if the pointer has left it by then.
    for (auto& c : held->components()) c->OnPointerUp();
  };

  press(level1, start);
  game().Frame();
  // Six steps of 50, one a frame, take the pointer 300 to the left. The checks below accept a list
  // moved by 250 to 310, so it may trail the pointer a little.
  for (int i = 1; i <= 6; ++i) {
    input.SetPointer(start - Vec2{50.0f * static_cast<float>(i), 0}, true);
    game().Frame();
  }
  release(start - Vec2{300, 0});
  game().Run(1.2f);
  EXPECT_EQ(page(), "LevelSelection") << "a drag opened the level";
  EXPECT_LT(content->anchoredPosition().x, -250);
  EXPECT_GT(content->anchoredPosition().x, -310) << "the list follows the pointer";

  // Back past the start, it stops at the list's first level.
  GameObject& level2 = *Obj("LevelButton2");
  press(level2, ComputeRect(level2).center());
  game().Frame();
  // Ten steps of 200 make 2000 to the right, while the list is only about 300 from its start, so
  // it would run far past 0 if nothing held it.
  for (int i = 0; i < 10; ++i) {
    input.SetPointer(input.pointerPosition() + Vec2{200, 0}, true);
    game().Frame();
  }
  release(input.pointerPosition());
  game().Frame();
  EXPECT_EQ(content->anchoredPosition().x, 0);

  // Three wheel notches away from the start, with the pointer over the list.
  input.SetPointer(start, false);
  // One notch moves the list by 120, so -3 gives -360. The 5 notches back would end at 240 and are
  // held at 0.
  input.AddScroll(-3);
  game().Frame();
  EXPECT_EQ(content->anchoredPosition().x, -360);
  input.AddScroll(5);
  game().Frame();
  EXPECT_EQ(content->anchoredPosition().x, 0) << "not past the first level";

  // A tap (no travel) still opens the level.
  const Vec2 tap = ComputeRect(level1).center();
  press(level1, tap);
  game().Frame();
  release(tap);
  game().Run(1.2f);
  EXPECT_EQ(page(), "PlayerSelection");
}

TEST_F(MenuTest, LockedLevelTwoOpensAfterTwoVideosInAChain) {
  Enter();
  Open("LevelSelection");
  game().Click("LevelButton2");
  EXPECT_EQ(menu().rewards.rewardFor, "Level");
  EXPECT_EQ(page(), "LevelSelection") << "a locked level leads nowhere";
  GameObject* video = Obj("testVideoPanel");
  EXPECT_TRUE(video->activeSelf()) << "the first video is asked for";

  // The panel is hidden by hand so that its return for the second video can be seen.
  video->SetActive(false);
  menu().OnCallBackVideo();
  EXPECT_EQ(menu().rewards.watchCount, 1);
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 1);
  EXPECT_FALSE(GameData::IsLevelUnlock(2, 1));
  // 0.45 s and then 0.1 s more enclose the 0.5 s delay: the panel is still hidden at 0.45 and
  // shown by 0.55.
  game().Run(0.45f);
  EXPECT_FALSE(video->activeSelf());
  game().Run(0.1f);
  EXPECT_TRUE(video->activeSelf()) << "the next video 0.5 s later";

  // This is the second of the two videos level 2 needs. The chain's count goes back to 0, while
  // the tally stored for the level stays at 2.
  menu().OnCallBackVideo();
  EXPECT_TRUE(GameData::IsLevelUnlock(2, 1));
  EXPECT_EQ(menu().rewards.watchCount, 0);
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 2);
  EXPECT_EQ(game().TextOf("destMTxt"), "You just unlock a new Level");
  EXPECT_FALSE(Shown("lockObj2"));
  EXPECT_TRUE(Shown("unlockObj2"));
  EXPECT_EQ(page(), "LevelSelection") << "the level is not started";

  game().Click("LevelButton2");
  game().Run(1.2f);
  EXPECT_EQ(page(), "PlayerSelection");
  EXPECT_EQ(GameData::GetLevel(), 2);
}

TEST_F(MenuTest, AbandonedChainCarriesItsCountToTheNextLevel) {
  Enter();
  Open("LevelSelection");
  game().Click("LevelButton5");
  menu().OnCallBackVideo();  // one of four, then the player closes the next video early
  // One second is longer than the 0.5 s delay, so the chain for level 5 has moved on to its next
  // video before the player turns to level 3.
  game().Run(1);
  game().Click("LevelButton3");
  menu().OnCallBackVideo();
  // The chain stands at 2 here, one from level 5 and one from level 3, and level 3 needs 3.
  EXPECT_FALSE(GameData::IsLevelUnlock(3, 1));
  menu().OnCallBackVideo();
  EXPECT_TRUE(GameData::IsLevelUnlock(3, 1)) << "three in a row, counting the one for level 5";
  EXPECT_FALSE(GameData::IsLevelUnlock(5, 1));
  // The stored tallies are kept per level, unlike the chain's count: 1 for level 5 and 2 for level
  // 3 make up the three videos.
  EXPECT_EQ(GameData::AlreadyWatchVideo(5, "Level"), 1);
  EXPECT_EQ(GameData::AlreadyWatchVideo(3, "Level"), 2);
}

TEST_F(MenuTest, ATapWithoutThePublishedMenuStillReachesTheMenu) {
  Enter();
  Open("LevelSelection");
  Menu* live = Menu::instance;
  // Only the click runs without the instance. It is put back before page() is called, which reads
  // the menu through it.
  Menu::instance = nullptr;
  game().Click("LevelButton1");
  Menu::instance = live;
  game().Run(1.2f);
  EXPECT_EQ(page(), "PlayerSelection");
}

}  // namespace
}  // namespace ps::testing
