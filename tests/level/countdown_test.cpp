/*
 * Checks the level countdown first through the static time table and clock format, then in a
 * loaded InGame scene stepped frame by frame. The scene tests read the countdown through
 * GameManager::instance, which is usable only once the scene has loaded.
 */
#include <gtest/gtest.h>

#include "core/ui.h"
#include "level/game_manager.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

TEST(Countdown, LevelTimesByStoredLevel) {
  // The rows sit on the edges of bands: 1 and 3 both give 180, 11 and 15 both give 280. Past 20,
  // and for -1, the time is 340.
  const std::pair<int, float> table[] = {{0, 145},  {1, 180},  {3, 180},  {4, 240},  {5, 220},
                                         {7, 220},  {8, 200},  {9, 280},  {10, 360}, {11, 280},
                                         {15, 280}, {16, 300}, {20, 300}, {21, 340}, {-1, 340}};
  for (auto [level, seconds] : table) EXPECT_EQ(GameManager::LevelTimeFor(level), seconds) << level;
}

TEST(Countdown, DisplayFormat) {
  // Fractions of a second are dropped, not rounded, so 59.99 reads 0:59.
  const std::pair<float, const char*> table[] = {
      {125.7f, "2:05"}, {180, "3:00"}, {59.99f, "0:59"}, {0.4f, "0:00"}, {600, "10:00"}};
  for (auto [secs, text] : table) EXPECT_EQ(GameManager::FormatCountdown(secs), text) << secs;
}

class CountdownTest : public ::testing::Test {
 protected:
  GameManager& Start(int level) {
    // The level must be stored before the load, and the one frame sets the countdown going.
    game.prefs().SetInt("Level", level);
    game.Load("InGame");
    game.Frame();
    return *GameManager::instance;
  }
  TestGame game;
};

TEST_F(CountdownTest, AbsentLevelGetsTheShortTimeButPlaysLevelOne) {
  game.Load("InGame");
  game.Frame();
  GameManager& gm = *GameManager::instance;
  EXPECT_EQ(gm.countdown.levelTime, 145);
  EXPECT_TRUE(gm.Levels[1]->activeSelf());
}

TEST_F(CountdownTest, LastSecondsTurnRedAndBeepFiveTimesOnce) {
  GameManager& gm = Start(1);
  Text* timer = gm.countdown.timerText;
  int beeps = 0;
  bool wasThere = false;
  float firstBeepLeft = -1;
  for (int i = 0; i < 60 * 190; ++i) {
    game.Frame();
    bool there = game.rt().Find("BeapSound") != nullptr;
    // A beep object lasts several frames, so only its appearance after an absence counts.
    if (there && !wasThere) {
      ++beeps;
      if (firstBeepLeft < 0) {
        firstBeepLeft = gm.countdown.currentTime;
        EXPECT_EQ(timer->color, Color::Red());
      }
    }
    wasThere = there;
  }
  EXPECT_EQ(beeps, 5);
  EXPECT_LE(firstBeepLeft, 5.0f);
  EXPECT_GT(firstBeepLeft, 5.0f - 2 * TestGame::kFrame);
}

TEST_F(CountdownTest, TimeOutShowsZerosAndOpensTheSaveMeStepOnce) {
  GameManager& gm = Start(1);
  // About half a second is left, which truncates to 0:00; the expired clock reads 00:00, so the
  // two states differ in text.
  game.Run(179.5f);
  EXPECT_EQ(gm.countdown.timerText->text, "0:00");
  EXPECT_FALSE(gm.isPageThere);
  game.Run(1);
  EXPECT_EQ(gm.countdown.timerText->text, "00:00");
  EXPECT_TRUE(gm.isPageThere);
  EXPECT_FALSE(game.IsActive("pauseBtn")) << "the HUD hides for the panel";
  game.Run(5);
  EXPECT_EQ(gm.countdown.timerText->text, "00:00") << "the countdown keeps computing";
}

TEST_F(CountdownTest, TimeTakenIsElapsedGameTime) {
  GameManager& gm = Start(2);
  game.Run(65);
  EXPECT_EQ(gm.GetTimeTaken(), "1:05");
  EXPECT_NEAR(gm.countdown.currentTime, 65, 0.05);
}

}  // namespace
}  // namespace ps
