// A real level under an ad page: it stands still, and goes on as it was.
#include <gtest/gtest.h>

#include "core/input.h"
#include "level/game_manager.h"
#include "platform/adpages/ad_pages.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

class FrozenLevelTest : public ::testing::Test {
 protected:
  FrozenLevelTest() {
    // The level number is read from the store, so it is set before the scene loads.
    game.prefs().SetInt("Level", 1);
    game.Load("InGame");
    pages = MakeAdPageHost(game.rt());
    game.Run(2);
    gm = GameManager::instance;
  }
  TestGame game;
  // Made from the game's runtime and declared after the game, so it is destroyed first.
  std::unique_ptr<AdPageHost> pages;
  GameManager* gm = nullptr;
};

TEST_F(FrozenLevelTest, TheCountdownStandsStillUnderAPageAndTheBackKeyStaysOnIt) {
  ASSERT_TRUE(gm && !gm->countdown.stopTimer);
  // The video lasts 6 s. The two runs add up to 6.5 s, so the key is pressed halfway and the close
  // button is used only after the end.
  const float left = gm->countdown.currentTime;
  const std::string shown = game.TextOf("timerText");
  bool closed = false;
  pages->ShowFullScreen(AdPageKind::kInterstitialVideo, "video", "v", 6,
                        {nullptr, nullptr, [&](bool) { closed = true; }});
  game.Run(3);
  game.Key(Key::kEscape);  // the page's, which ignores it mid-video: no pause panel
  game.Run(3.5f);
  // Exact equality, since not even one frame may be counted down under the page.
  EXPECT_EQ(gm->countdown.currentTime, left);
  EXPECT_EQ(game.TextOf("timerText"), shown);
  EXPECT_FALSE(game.IsActive("pausePanel"));
  game.Click("adCloseBtn");
  EXPECT_TRUE(closed);
  game.Run(1);
  EXPECT_NEAR(gm->countdown.currentTime, left - 1, 0.05f);
}

TEST_F(FrozenLevelTest, ALevelPausedBeforeThePageIsStillPausedAfterIt) {
  game.Click("pauseBtn");
  ASSERT_TRUE(game.IsActive("pausePanel"));
  const float left = gm->countdown.currentTime;
  pages->ShowFullScreen(AdPageKind::kInterstitial, "admob", "i", 0, {});
  game.Run(3);
  game.Click("adCloseBtn");
  game.Run(1);
  // Closing the page must bring back the time scale it found, here the 0 of the pause, and not
  // simply set time running. Only resumeBtn starts the countdown again.
  EXPECT_EQ(game.rt().clock().timeScale, 0);
  EXPECT_TRUE(game.IsActive("pausePanel"));
  EXPECT_EQ(gm->countdown.currentTime, left);
  game.Click("resumeBtn");
  game.Run(1);
  EXPECT_NEAR(gm->countdown.currentTime, left - 1, 0.05f);
}

}  // namespace
}  // namespace ps
