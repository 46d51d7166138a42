/*
 * Runs the level clock frame by frame and checks its text, colour, beeps and the moment it says
 * the time is up. StartTimer takes the allowance from the stored level; tests then shorten
 * levelTime so the last seconds come quickly. Play advances the game and calls TimerHandler once
 * per frame, since nothing else drives the clock here. ContinueFor hands out a new allowance after
 * a time-out.
 */
#include "level/level_countdown.h"

#include <gtest/gtest.h>

#include "core/ui.h"
#include "tests/level/part_fixture.h"

namespace ps {
namespace {

class CountdownPart : public testing::PartTest {
 protected:
  CountdownPart() { countdown.timerText = &Make<Text>("timer"); }
  // Frames of the clock for `seconds`, as the controller's Update runs it;
  // how many of them said the time was up.
  int Play(float seconds, bool pageUp = false) {
    int up = 0;
    // The added half rounds to the nearest frame: 2.9 s gives 174 frames even if the float product
    // falls just under it.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      game.Frame();
      // Adds 1 for a frame that reports the time up; the report can repeat on later frames, so
      // tests ask for more than 0, not exactly 1.
      up += countdown.TimerHandler(pageUp);
    }
    return up;
  }
  LevelCountdown countdown{*owner};
};

TEST_F(CountdownPart, StoppedClockNeitherRunsNorEnds) {
  countdown.levelTime = 1;
  EXPECT_EQ(Play(5), 0);
  EXPECT_EQ(countdown.timerText->text, "");
}

TEST_F(CountdownPart, StartTakesTheStoredLevelsTimeAndShowsItRunningDown) {
  game.prefs().SetInt("Level", 4);
  countdown.StartTimer();
  // Level 4 gives 240 s; after 65 s, 175 remain, shown as 2:55.
  EXPECT_EQ(countdown.levelTime, 240);
  Play(65);
  EXPECT_EQ(countdown.timerText->text, "2:55");
  EXPECT_EQ(countdown.GetTimeTaken(), "1:05");
  EXPECT_NEAR(countdown.SecondsPlayed(), 65, 0.05);
}

TEST_F(CountdownPart, LastSecondsTurnRedAndBeepOnceThenTheTimeIsUp) {
  countdown.StartTimer();
  // Set after StartTimer, which would overwrite it. Of 8 s, 5.1 remain after the first run and 4.9
  // after the second, so the red text and beeps begin at about 5 s left.
  countdown.levelTime = 8;
  EXPECT_EQ(Play(2.9f), 0);
  EXPECT_FALSE(countdown.isStartedBeap);
  EXPECT_EQ(Play(0.2f), 0);
  EXPECT_TRUE(countdown.isStartedBeap);
  EXPECT_EQ(countdown.timerText->color, Color::Red());
  RoutineHandle beeps = countdown.beapCouritne;
  EXPECT_TRUE(Running(beeps));
  EXPECT_EQ(Play(4.8f), 0);
  EXPECT_EQ(countdown.beapCouritne, beeps) << "one run of beeps";
  EXPECT_GT(Play(0.2f), 0);
  EXPECT_EQ(countdown.timerText->text, "00:00");
}

TEST_F(CountdownPart, APanelKeepsTheBeepsAndTheTimeOutAway) {
  countdown.StartTimer();
  countdown.levelTime = 4;
  EXPECT_EQ(Play(6, true), 0);
  EXPECT_FALSE(countdown.isStartedBeap);
  EXPECT_EQ(countdown.timerText->text, "00:00") << "the clock still shows the time is up";
}

TEST_F(CountdownPart, NoTimeOutInTheFirstTwoSeconds) {
  countdown.StartTimer();
  // With no time left from the start, only the two-second hold at the beginning keeps the clock
  // from ending at once.
  countdown.levelTime = 0;
  EXPECT_EQ(Play(1.9f), 0);
  EXPECT_GT(Play(0.2f), 0);
}

TEST_F(CountdownPart, AContinueGivesANewAllowanceFromNowInWhite) {
  countdown.StartTimer();
  countdown.levelTime = 3;
  // Plays past the 3 s allowance, so the 60 s below must count from this moment: 29.5 s later 30.5
  // remain, shown as 0:30.
  Play(4);
  countdown.StopBeeps();
  EXPECT_FALSE(Running(countdown.beapCouritne));
  countdown.ContinueFor(60);
  EXPECT_EQ(countdown.timerText->color, Color::White());
  EXPECT_EQ(Play(29.5f), 0);
  EXPECT_EQ(countdown.timerText->text, "0:30");
}

// The clock's text follows each frame's time, also when a continue brings
// back a second it showed before the time ran out.
TEST_F(CountdownPart, TheClockShowsEachFramesTime) {
  countdown.StartTimer();
  countdown.levelTime = 2.5f;
  auto showsItsTime = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      game.Frame();
      countdown.TimerHandler(false);
      // At zero or below the clock shows the fixed text 00:00, which the last checks tell apart
      // from the 0:00 of a final part second.
      if (countdown.currentTime <= 0) continue;
      ASSERT_EQ(countdown.timerText->text, LevelCountdown::FormatCountdown(countdown.currentTime))
          << "at " << countdown.currentTime << " s";
    }
  };
  showsItsTime(2);
  EXPECT_EQ(countdown.timerText->text, "0:00");
  Play(1);
  EXPECT_EQ(countdown.timerText->text, "00:00");
  countdown.ContinueFor(0.9f);
  showsItsTime(0.5f);
  EXPECT_EQ(countdown.timerText->text, "0:00");
  // 61 s less 0.2 s is 60.8, shown as 1:00; time left over from the earlier continue is not added.
  countdown.ContinueFor(61);
  showsItsTime(0.2f);
  EXPECT_EQ(countdown.timerText->text, "1:00");
}

}  // namespace
}  // namespace ps
