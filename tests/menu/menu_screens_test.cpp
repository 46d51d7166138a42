/*
 * Drives the whole menu scene through clicks and keys and checks where the player ends up. Most
 * tests enter the menu, open a screen, click a control and let simulated time run until the
 * scheduled opening and the tweens are over, then compare the page name with what is really on
 * screen. Others read the recorded events for page changes, ad requests and addresses, or the
 * stored values for coins and sound settings. Tests that loop over cases call Reset() before
 * Enter(), so that one case does not leak into the next.
 */
#include <gtest/gtest.h>

#include "core/audio.h"
#include "data/game_data.h"
#include "scenes/reward_panels.h"
#include "tests/menu/menu_fixture.h"

namespace ps::testing {
namespace {

constexpr float kFrame = TestGame::kFrame;

TEST_F(MenuTest, EveryControlOpensItsScreenAfterItsDelay) {
  struct Case {
    const char* from;
    const char* control;
    float delay;
    const char* to;
  };
  // The two Shop rows return to the main screen after 0.25 s; the way back to the showroom takes
  // 0.3 s and has its own test below. The backBtn rows expect the same delay and target as the
  // close button of that screen.
  const Case cases[] = {
      {"Menu", "playBtn_Menu", 0.6f, "LevelSelection"},
      {"Menu", "settings_Menu", 0.25f, "Settings"},
      {"Menu", "store_Menu", 0.6f, "Shop"},
      {"Settings", "closeBtn_Settings", 0.25f, "Menu"},
      {"Settings", "backBtn", 0.25f, "Menu"},
      {"Shop", "closeBtn_Shop", 0.25f, "Menu"},
      {"Shop", "backBtn", 0.25f, "Menu"},
      {"LevelSelection", "closeBtn_LevelSelection", 0.35f, "Menu"},
      {"LevelSelection", "backBtn", 0.35f, "Menu"},
      {"LevelSelection", "LevelButton1", 0.65f, "PlayerSelection"},
      {"LevelSelection", "shopBtn_LevelSelection", 0.6f, "Shop"},
      {"PlayerSelection", "closeBtn_PlayerSelection", 0.465f, "LevelSelection"},
      {"PlayerSelection", "backBtn", 0.465f, "LevelSelection"},
      {"PlayerSelection", "shopBtn_Player", 0.6f, "Shop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " / " + c.control);
    Reset();
    Enter();
    Open(c.from);
    // The back button only where it leads somewhere: on every screen but the main one.
    EXPECT_EQ(Shown("backBtn"), std::string(c.from) != "Menu");
    game().Click(c.control);
    game().Run(c.delay - 2 * kFrame);
    EXPECT_EQ(page(), c.from) << "the old screen is named until the new one opens";
    // The wait starts two frames before the delay is up, and a negative result means the page
    // never came. With at most four frames allowed, the 0.6 s of playBtn_Menu may be overrun by no
    // more than two.
    float rest = game().RunUntil([&] { return page() == c.to; }, 1);
    EXPECT_GE(rest, 0) << "never reached " << c.to;
    EXPECT_LE(rest, 4 * kFrame);
    // The page name changes when the new screen starts to open; the tweens need this time to
    // finish before positions can be judged.
    game().Run(1.2f);
    for (const char* screen : {"Menu", "Settings", "Shop", "LevelSelection", "PlayerSelection"}) {
      EXPECT_EQ(OnScreen(screen), screen == std::string(c.to)) << screen;
    }
    EXPECT_EQ(Shown("backBtn"), std::string(c.to) != "Menu");
  }
}

TEST_F(MenuTest, ShopReturnsToTheScreenItWasOpenedFrom) {
  Enter();
  Open("PlayerSelection");
  game().Click("shopBtn_Player");
  game().Run(1.2f);
  ASSERT_EQ(page(), "Shop");
  game().Click("closeBtn_Shop");
  // The return to the showroom is due at 0.3 s, so two frames earlier the shop must still be the
  // current page.
  game().Run(0.3f - 2 * kFrame);
  EXPECT_EQ(page(), "Shop");
  game().Run(1);
  EXPECT_EQ(page(), "PlayerSelection");
  EXPECT_TRUE(OnScreen("PlayerSelection"));
  EXPECT_FALSE(OnScreen("Shop"));
}

// The second OnShop() stores the current page, Shop, as lastPage. Closing then slides the store
// away but finds no screen to open for that name, so the page name stays Shop with neither the
// store nor the main screen in view.
TEST_F(MenuTest, ShopOpenedFromTheShopMovesNothingAndOpensNothingOnClose) {
  Enter();
  Open("Shop");
  menu().OnShop();  // as the pop-up's store button would
  game().Run(1.2f);
  EXPECT_EQ(menu().screens.lastPage, "Shop");
  EXPECT_TRUE(OnScreen("Shop"));
  game().Click("closeBtn_Shop");
  game().Run(1.2f);
  EXPECT_EQ(page(), "Shop");
  EXPECT_FALSE(OnScreen("Shop"));
  EXPECT_FALSE(OnScreen("Menu"));
}

// The key differs from the on-screen back button: it shows or hides the exit page and leaves the
// current screen alone.
TEST_F(MenuTest, BackKeyTogglesTheExitPageOnEveryScreenWithoutNavigating) {
  for (const char* screen : {"Menu", "Settings", "Shop", "LevelSelection", "PlayerSelection"}) {
    SCOPED_TRACE(screen);
    Reset();
    Enter();
    if (std::string(screen) != "Menu") Open(screen);
    game().Key(Key::kEscape);
    EXPECT_TRUE(game().IsActive("exitPage"));
    // Longer than the longest delay in the table above, 0.65 s, so a navigation scheduled by
    // mistake would show up in the page name.
    game().Run(1);
    EXPECT_EQ(page(), screen);
    EXPECT_TRUE(OnScreen(screen));
    game().Key(Key::kEscape);
    EXPECT_FALSE(game().IsActive("exitPage"));
    EXPECT_EQ(page(), screen);
  }
}

TEST_F(MenuTest, ExitPageQuitsThroughThePlatformOrCloses) {
  Enter();
  game().Key(Key::kEscape);
  game().Click("noBtn_Exit");
  EXPECT_FALSE(game().IsActive("exitPage"));
  // Checked before the quit button is clicked, so the request seen at the end can only come from
  // that button.
  EXPECT_FALSE(game().rt().platform().quitRequested());
  game().Key(Key::kEscape);
  game().Click("quitBtn");
  EXPECT_TRUE(game().rt().platform().quitRequested());
}

TEST_F(MenuTest, PageChangesAreTracedOnce) {
  Enter();
  Open("Settings");
  game().Click("closeBtn_Settings");
  game().Run(1);
  std::vector<std::string> pages;
  for (auto& e : events)
    if (e["ev"] == "page") pages.push_back(e["name"]);
  EXPECT_EQ(pages, (std::vector<std::string>{"Menu", "Settings", "Menu"}));
  menu().OnClaimDailyReward();  // reopens the main screen it is on
  // Still the three events listed above, as opening the page that is already current traces
  // nothing.
  EXPECT_EQ(Count("page", "ev", "page"), 3);
}

// The daily panel falls due over whatever screen is open. After the claim
// the player is still on that screen, with the new coins, and its back
// button leads where it always does.
TEST_F(MenuTest, DailyRewardClaimedOverAScreenLeavesThatScreenInUse) {
  struct Case {
    const char* screen;
    const char* back;  // where the back button leads from it; null: nowhere
  };
  const Case cases[] = {
      {"Menu", nullptr},
      {"Settings", "Menu"},
      {"Shop", "Menu"},
      {"LevelSelection", "Menu"},
      {"PlayerSelection", "LevelSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Reset();
    // The last claim is dated so that nothing is due on entry. Moving the date on by a day then
    // makes the panel fall due while the chosen screen is already open.
    game().prefs().SetString("DailyReward", "2026-12-23 10:00:00");
    Enter();
    if (std::string(c.screen) != "Menu") Open(c.screen);
    ASSERT_FALSE(Shown("dailyRewardPanel"));
    // Only the date jumps by a day; the game itself runs just the 1.5 s that follow.
    game().date().Advance(24 * 3600);
    game().Run(1.5f);
    ASSERT_TRUE(Shown("dailyRewardPanel"));
    game().Click("claimButton1");
    game().Run(1.2f);
    EXPECT_EQ(page(), c.screen);
    for (const char* screen : {"Menu", "Settings", "Shop", "LevelSelection", "PlayerSelection"})
      EXPECT_EQ(OnScreen(screen), screen == std::string(c.screen)) << screen;
    // The total equals the reward alone, so the player had no coins before the claim.
    EXPECT_EQ(game().TextOf("coinsTxt"), std::to_string(kDailyRewardCoins[1]));
    if (!c.back) continue;
    game().Click("backBtn");
    game().Run(2);
    EXPECT_EQ(page(), c.back);
    EXPECT_TRUE(OnScreen(c.back));
    EXPECT_FALSE(OnScreen(c.screen));
  }
}

TEST_F(MenuTest, ComeFromComOpensTheLevelListOnceAndIsCleared) {
  game().prefs().SetString("ComeFrom", "Com");
  Enter();
  EXPECT_EQ(page(), "LevelSelection");
  EXPECT_TRUE(OnScreen("LevelSelection"));
  EXPECT_FALSE(OnScreen("Menu"));
  EXPECT_EQ(game().prefs().GetString("ComeFrom"), "");
  // Entered again without Reset(), so the stored values carry over; the main screen opens because
  // the first visit cleared ComeFrom.
  Enter();
  EXPECT_EQ(page(), "Menu");
}

TEST_F(MenuTest, MainScreenAsksForTheBigPromoFirstThenTheMenuAdThreeTimes) {
  Enter();  // opening 1
  std::vector<int> menuAds;
  // Each pass goes to the settings and back, which opens the main screen once more. The menu ad
  // has been asked for once by opening 2, openings 3 and 4 add one each, and openings 5 and 6 add
  // none.
  for (int opening = 2; opening <= 6; ++opening) {
    game().Click("settings_Menu");
    game().Run(1);
    game().Click("closeBtn_Settings");
    game().Run(1.2f);
    menuAds.push_back(Count("ad", "page", "menu"));
  }
  EXPECT_EQ(menuAds, (std::vector<int>{1, 2, 3, 3, 3}));
  // Counts the opening made by Enter() as well as the five from the loop.
  EXPECT_EQ(Menu::countSBig, 6);
  EXPECT_EQ(Count("ad", "page", "settings"), 5);
}

TEST_F(MenuTest, EachScreenAsksForItsOwnAdPage) {
  Enter();
  Open("PlayerSelection");
  game().Click("shopBtn_Player");
  game().Run(1.2f);
  // The level list's request is expected too, because the list is passed on the way to the
  // showroom.
  for (const char* p : {"levelSel", "upgrade", "store"}) EXPECT_EQ(Count("ad", "page", p), 1) << p;
}

TEST_F(MenuTest, ClickSoundOnlyWithSoundOn) {
  for (const char* sound : {"On", "Off"}) {
    Reset();
    game().prefs().SetInt("OneTimeSoundCheck", 1);
    game().prefs().SetString("Sound", sound);
    Enter();
    game().Click("playBtn_Menu");
    // The sound is looked for as an object by name, right after the click and with no time run in
    // between.
    EXPECT_EQ(game().rt().FindAll("ButtonClick").size(), std::string(sound) == "On" ? 1u : 0u)
        << sound;
  }
}

TEST_F(MenuTest, MusicFollowsTheMusicSwitch) {
  game().prefs().SetInt("OneTimeMusicCheck", 1);
  game().prefs().SetString("Music", "Off");
  Enter();
  AudioSource* music = Obj("bgSource")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isMusic);
  EXPECT_FALSE(music->enabled());
  Open("Settings");
  game().Click("musicSwitch");
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  game().Click("musicSwitch");
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(music->isPlaying());
  // On again, it is played anew: the mixer starts sounds on a new Play().
  const std::uint64_t plays = music->playCount();
  // The playing state alone could not tell a new start from a resumed one, so the play count is
  // compared as well.
  game().Click("musicSwitch");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->playCount(), plays + 1);
}

TEST_F(MenuTest, CoinVideoPaysFiveHundredAndTheCounterFollows) {
  game().prefs().SetInt("Coins", 120);
  Enter();
  EXPECT_EQ(game().TextOf("coinsTxt"), "120");
  Open("Shop");
  game().Click("watchCoinsBtn");
  EXPECT_EQ(menu().rewards.rewardFor, "Coins");
  EXPECT_TRUE(game().IsActive("testVideoPanel")) << "without ads the simulated video plays";
  // The callback is called directly instead of waiting for the simulated video. It pays at once,
  // 120 + 500 = 620, while the counter on screen still reads 120 after 0.7 s and follows by 0.9 s.
  menu().OnCallBackVideo();
  EXPECT_EQ(GameData::GetCoins(), 620);
  game().Run(0.7f);
  EXPECT_EQ(game().TextOf("coinsTxt"), "120");
  game().Run(0.2f);
  EXPECT_EQ(game().TextOf("coinsTxt"), "620");
  // rewardFor is not cleared after coins are paid, so a second callback pays again: 620 + 500 =
  // 1120.
  menu().OnCallBackVideo();  // the kind stays set
  EXPECT_EQ(GameData::GetCoins(), 1120);
}

TEST_F(MenuTest, TermsAndPrivacyOpenTheirAddresses) {
  Enter();
  Open("Settings");
  std::vector<std::string> urls;
  game().Click("termsBtn");
  game().Click("privacyBtn");
  for (auto& e : events)
    if (e["ev"] == "url") urls.push_back(e["address"]);
  // The addresses are compared with the fields of the menu's services, in the order of the clicks.
  EXPECT_EQ(urls, (std::vector<std::string>{menu().services.termsOfUseUrl,
                                            menu().services.privacyPolicyUrl}));
}

}  // namespace
}  // namespace ps::testing
