/*
 * Checks what happens from the moment a level is completed until the next scene loads: scores and
 * stars stored, the completion panel with its counters and stars, reports to the hub and game
 * services, and where the next and retry buttons lead. Most tests enter a level, let game time
 * run, call OnLevelCompleted and advance frames while reading widgets, GameData and the recorded
 * events, log lines and service calls. Stored progress carries over between Enter calls within a
 * test, which is how a second run of a level becomes a replay.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "tests/level/end_of_level_fixture.h"

namespace ps {
namespace {

using CompletionTest = testing::EndOfLevelTest;

// Widgets are looked at once a frame, so a measured time can be off by about this much.
constexpr float kFrame = testing::TestGame::kFrame;

TEST_F(CompletionTest, ScoreBestTotalAndStarsAreStoredAtOnce) {
  GameManager& gm = Enter(3);
  game.Run(75.9f);
  gm.OnLevelCompleted();
  // Stored before anything is shown: 75 whole seconds x 3 stars x 20.
  EXPECT_EQ(GameData::GetLevelBest(3, 1), 4500);
  // The first score is both the best and the whole total, as nothing was stored before.
  EXPECT_EQ(GameData::GetTotalScore(), 4500);
  EXPECT_EQ(GameData::GetCurrentLevelStar(3, 1), 3);
  EXPECT_TRUE(GameData::IsLevelUnlock(4, 1));
  EXPECT_TRUE(log.Contains("Score is 4500"));
  ASSERT_FALSE(events.empty());
  // The completion must be the last event sent, with the same numbers as the store.
  const auto& done = events.back();
  EXPECT_EQ(done["ev"], "level");
  EXPECT_EQ(done["state"], "complete");
  EXPECT_EQ(done["level"], 3);
  EXPECT_EQ(done["score"], 4500);
  EXPECT_EQ(done["stars"], 3);

  // A replay: slower-scoring, one star fewer after a crash continue.
  GameManager& again = Enter(3);
  // 30 whole seconds x 2 stars x 20 gives 1200, below the best of 4500. The total still grows by
  // it, to 5700.
  GameData::starCollected = 2;
  game.Run(30.2f);
  again.OnLevelCompleted();
  EXPECT_EQ(again.completion.animatedScore, 1200);
  EXPECT_EQ(GameData::GetLevelBest(3, 1), 4500) << "the best is kept";
  EXPECT_EQ(again.completion.animatedBestScore, 4500);
  EXPECT_EQ(GameData::GetTotalScore(), 5700);
  EXPECT_EQ(again.completion.animatedTotalScore, 5700);
  EXPECT_EQ(GameData::GetCurrentLevelStar(3, 1), 2) << "fewer stars replace more";
}

TEST_F(CompletionTest, CompletesOnceAndOpensThePanel) {
  GameManager& gm = Enter(2);
  // Set before the completion, because the panel's music is expected to be playing right after it.
  game.prefs().SetString("Music", "On");
  game.Run(10);
  gm.OnLevelCompleted();
  EXPECT_TRUE(gm.isPageThere);
  EXPECT_TRUE(game.IsActive("blackFadeCom"));
  EXPECT_TRUE(game.IsActive("levelcleared"));
  EXPECT_FALSE(game.IsActive("gamewin"));
  EXPECT_FALSE(game.IsActive("pauseBtn")) << "the HUD goes";
  auto* music = gm.completion.LevelCompletedPanel->GetComponent<AudioSource>();
  EXPECT_TRUE(music->enabled() && music->isPlaying());
  game.Run(1.6f);
  EXPECT_FLOAT_EQ(gm.completion.LevelCompletedPanel->transform().localScale().x, 1);

  // The total already includes this run's score, so a second completion that counted would change
  // it.
  int total = GameData::GetTotalScore();
  game.Run(5);
  gm.OnLevelCompleted();
  EXPECT_EQ(GameData::GetTotalScore(), total) << "a second completion is ignored";
}

TEST_F(CompletionTest, CountersShowOneValueAFrameUpToTheirLimitThenTheTarget) {
  GameManager& gm = Enter(2);
  // Member pointers let one loop drive the three counters, which differ in routine, target, texts,
  // limit and log line.
  struct Case {
    Routine (GameManager::*counter)();
    int LevelCompletion::*target;
    Text* LevelCompletion::*text;
    Text* LevelCompletion::*outline;
    int limit;
    const char* logged;
  };
  const Case cases[] = {
      {&GameManager::Scoring, &LevelCompletion::animatedScore, &LevelCompletion::scoreTxt,
       &LevelCompletion::scoreBorderTxt, 100, "Scoreing "},
      {&GameManager::BestScoring, &LevelCompletion::animatedBestScore,
       &LevelCompletion::levelbestTxt, &LevelCompletion::levelbestborderTxt, 120, "Best Scoreing "},
      {&GameManager::TotalScoring, &LevelCompletion::animatedTotalScore, &LevelCompletion::totalTxt,
       &LevelCompletion::totalborderTxt, 150, nullptr},
  };
  for (const Case& c : cases) {
    // One target above all three limits, one below them, and zero, where there is nothing to
    // count.
    for (int target : {250, 40, 0}) {
      SCOPED_TRACE(std::to_string(c.limit) + " to " + std::to_string(target));
      log.Clear();
      // A counter still running from the level or the case before could write into the same texts.
      gm.StopAllRoutines();
      gm.completion.*c.target = target;
      (gm.completion.*c.text)->text = "";
      gm.StartRoutine((gm.*c.counter)());
      float started = Now();
      std::vector<std::string> shown;  // one entry per frame once counting begins
      float firstAt = -1;
      for (int f = 0; f < 320; ++f) {
        game.Frame();
        const std::string& t = (gm.completion.*c.text)->text;
        // The text was cleared above, so empty means the counter is still in its opening wait.
        if (t.empty()) continue;
        if (firstAt < 0) firstAt = Now() - started;
        shown.push_back(t);
        EXPECT_EQ((gm.completion.*c.outline)->text, t);
      }
      EXPECT_NEAR(firstAt, 1.5f, 2 * kFrame);
      // With limit 100, target 250 shows 0 to 99 and then jumps to 250; target 40 shows 0 to 39
      // and then 40; target 0 shows a single 0.
      std::vector<std::string> expected;
      for (int i = 0; i < target && i < c.limit; ++i) expected.push_back(std::to_string(i));
      expected.push_back(std::to_string(target));
      ASSERT_GE(shown.size(), expected.size());
      // Keeps one frame more than the count needs. That extra entry must still be the target; if
      // the frames ran out first, resize fills it with an empty string and the check fails.
      shown.resize(expected.size() + 1);
      EXPECT_EQ(shown.back(), std::to_string(target)) << "stays on the target";
      shown.pop_back();
      EXPECT_EQ(shown, expected);
      // The total counter has no log line to look for.
      if (c.logged) {
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.Count("End Scoreing "), 1);
      }
    }
  }
}

TEST_F(CompletionTest, StarsPopThenTheButtonsComeIn) {
  GameManager& gm = Enter(2);
  GameData::starCollected = 4;  // one star picked up
  game.Run(3);
  gm.OnLevelCompleted();
  float completed = Now();
  // -1 stands for a star that never appeared, which the checks below rely on.
  std::vector<float> popped(gm.completion.stars.size(), -1);
  float nextAt = -1;
  for (int f = 0; f < 60 * 12; ++f) {
    game.Frame();
    for (std::size_t i = 0; i < gm.completion.stars.size(); ++i)
      if (popped[i] < 0 && gm.completion.stars[i]->activeSelf()) popped[i] = Now() - completed;
    if (nextAt < 0 && game.IsActive("nextLC")) nextAt = Now() - completed;
  }
  EXPECT_NEAR(nextAt, 4, kFrame) << "whatever the counters are doing";
  // Stars 0 to 3 must pop in turn, 0.75 s apart. A missing star would break a difference, since
  // its time stays at -1.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(popped[i] - popped[i - 1], 0.75f, 1.5f * kFrame);
  // Four stars were collected, so those from index 4 on must stay hidden.
  for (std::size_t i = 4; i < popped.size(); ++i) EXPECT_LT(popped[i], 0) << i;
  EXPECT_NEAR(gm.completion.bottomContent->transform().localPosition().y, 0, 0.01f);
}

TEST_F(CompletionTest, EndOfPanelReportsToTheHub) {
  struct Case {
    int level;
    const char* page;
    bool won;
  };
  for (const Case& c : {Case{8, "levelCom", false}, Case{16, "gameWin", true}}) {
    SCOPED_TRACE(c.level);
    GameManager& gm = Enter(c.level);
    AddHub();
    game.Run(2);
    // Drops what entering and playing the level recorded, so the checks see this completion alone.
    events.clear();
    log.Clear();
    gm.OnLevelCompleted();
    EXPECT_EQ(game.IsActive("gamewin"), c.won);
    EXPECT_EQ(game.IsActive("ratebyWin"), c.won);
    EXPECT_EQ(game.IsActive("levelcleared"), !c.won);
    game.Run(12);
    EXPECT_EQ(AdPages(), std::vector<std::string>{c.page});
    // The count looks for the total as stored now, which in the second case also holds the score
    // of level 8.
    EXPECT_EQ(
        gameServices.Count("ReportScore " + std::to_string(GameData::GetTotalScore()) + " BOARD"),
        1)
        << "the total goes to the leaderboard once";
    // Level 8 has achievement 4; the last level reports none.
    EXPECT_EQ(gameServices.Count("ReportProgress A4 100"), c.won ? 0 : 1);
    // Without this, the A4 report of level 8 would still be counted in the case of level 16, which
    // expects none.
    gameServices.calls.clear();
  }
}

TEST_F(CompletionTest, AchievementsByStoredLevelAndVehicle) {
  struct Case {
    int level;
    bool vehicle3;
    std::set<int> indices;
  };
  // Levels 6 and 4 and the third rally car name indices 5 to 7, past the
  // five achievements: nothing reaches the game services for them.
  const Case cases[] = {{1, false, {1}}, {12, false, {2}}, {15, false, {3}}, {10, false, {3}},
                        {8, false, {4}}, {6, false, {}},   {4, false, {}},   {2, false, {}},
                        {16, false, {}}, {3, true, {}},    {1, true, {1}}};
  // One level serves all cases: UnLockAch is called directly and the stored level is changed under
  // it, with no completion played.
  GameManager& gm = Enter(1);
  AddHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game.prefs().SetInt("Level", c.level);
    // Takes back the car that an earlier case may have unlocked, so a case without it really runs
    // without it.
    game.prefs().DeleteKey(GameData::VehicleUnlockKey(3, 1));
    if (c.vehicle3) GameData::UnLockVehicle(3, 1);
    gameServices.calls.clear();
    gm.UnLockAch();
    // A set, so the check is about which achievements are reported, not how often.
    std::set<int> reported;
    const std::string prefix = "ReportProgress A";
    // The index is the single digit after the prefix: "ReportProgress A4 100" gives 4.
    for (const std::string& call : gameServices.calls)
      if (call.rfind(prefix, 0) == 0) reported.insert(call[prefix.size()] - '0');
    EXPECT_EQ(reported, c.indices);
  }
}

TEST_F(CompletionTest, LuckyBoxesOnlyWhenTheCompletionOpensTheNextLevel) {
  GameManager& first = Enter(5);
  game.Run(2);
  first.OnLevelCompleted();
  EXPECT_TRUE(first.completion.canShowLuckyPanel);
  // The completion above opened level 6, so this one opens nothing new.
  GameManager& replay = Enter(5);
  game.Run(2);
  replay.OnLevelCompleted();
  EXPECT_FALSE(replay.completion.canShowLuckyPanel);
  EXPECT_TRUE(GameData::IsLevelUnlock(6, 1));
}

// The minutes-reward panel is due once 60 s of game time have passed since
// the last time it was offered (or the run's start).
TEST_F(CompletionTest, NextButtonOffersMinutesRewardsAtMostOnceAMinute) {
  game.prefs().SetInt("Level", 2);
  GameData::UnlockLevel(3, 1);  // a replay: no lucky boxes
  struct Case {
    float sinceGate;
    bool panel;
  };
  // One second to either side of the 60 s limit.
  for (Case c : {Case{59, false}, Case{61, true}}) {
    SCOPED_TRACE(c.sinceGate);
    GameManager& gm = Enter(2);
    game.Run(3);
    gm.OnLevelCompleted();
    game.Run(4);
    GameData::startTime = Now() - c.sinceGate;
    // Kept to tell whether the button moved the gate; an untouched value compares exactly equal.
    float gate = GameData::startTime;
    game.Click("nextLC");
    // The next level is chosen at the tap, whether or not the panel then holds up the way to the
    // menu.
    EXPECT_EQ(GameData::GetLevel(), 3);
    EXPECT_EQ(GameData::GetComeFrom(), "Com");
    game.Run(0.6f);
    EXPECT_EQ(gm.bonus.minutesRewards->transform().localScale().x, c.panel ? 1 : 0);
    EXPECT_EQ(game.IsActive("loadingPanel"), !c.panel);
    EXPECT_EQ(GameData::startTime != gate, c.panel) << "the gate restarts when the panel shows";
    // With the panel open the game waits for a claim, so just the other case goes on to the menu
    // by itself.
    if (!c.panel) {
      game.RunUntil([&] { return game.scene() == "Menu"; }, 6);
      EXPECT_EQ(game.scene(), "Menu");
      game.Run(1);
      EXPECT_EQ(GameData::GetComeFrom(), "") << "the menu has read it";
      EXPECT_TRUE(game.IsActive("levelSelectPage")) << "the menu opens on the level list";
    }
  }
}

TEST_F(CompletionTest, RetryReplaysTheLevel) {
  GameManager& gm = Enter(2);
  gm.OnLevelCompleted();
  game.Run(10);  // the bottom row is in
  // Retry loads InGame again, so the name cannot show the change; the id of the active scene can.
  int scene = game.rt().scenes().activeSceneId();
  game.Click("retryBtn_Com");
  EXPECT_FALSE(game.IsActive("LevelCompletedPanel"));
  float took = game.RunUntil([&] { return game.rt().scenes().activeSceneId() != scene; }, 6);
  EXPECT_NEAR(took, 4.5f, 0.1f);
  EXPECT_EQ(game.scene(), "InGame");
  EXPECT_EQ(GameData::GetLevel(), 2);
}

// A second tap on next before the panel has gone must not choose the level
// after the next one, which is still locked: the menu opens on the level
// this completion opened.
TEST_F(CompletionTest, DoubleTapOnNextChoosesTheLevelJustOpened) {
  // The two passes leave the panel by different ways, and the second tap must do no harm on
  // either.
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replay, straight to the menu" : "first completion, lucky boxes");
    if (replay) GameData::UnlockLevel(4, 1);
    GameManager& gm = Enter(3);
    game.Run(2);
    gm.OnLevelCompleted();
    game.Run(4);
    GameData::startTime = Now();
    game.Click("nextLC");
    // One frame lets the first tap take effect while the panel is still there to be tapped again.
    game.Frame();
    game.Click("nextLC");
    EXPECT_EQ(GameData::GetLevel(), 4);
    // The first completion stops at the lucky boxes, so a winning box has to be picked and claimed
    // before the menu loads.
    if (!replay) {
      game.Run(1.1f);
      game.Click("luckyBox1");
      game.Click("claimBtn_Lucky");
    }
    game.RunUntil([&] { return game.scene() == "Menu"; }, 12);
    ASSERT_EQ(game.scene(), "Menu");
    game.Run(2);
    EXPECT_EQ(GameData::GetLevel(), 4);
    EXPECT_TRUE(GameData::IsLevelUnlock(GameData::GetLevel(), 1));
    // Level 5 is the one a counted second tap would have chosen.
    EXPECT_FALSE(GameData::IsLevelUnlock(5, 1));
    auto* content = game.Find("contentLevelSelection")->GetComponent<RectTransform>();
    EXPECT_EQ(content->anchoredPosition().x, -700) << "the list is at levels 3 and 4";
  }
}

// The next button of the last level keeps the last level chosen, so the
// menu's list shows it and the next play stores its scores under it.
TEST_F(CompletionTest, AfterTheLastLevelTheLastLevelStaysChosen) {
  GameManager& gm = Enter(16);
  game.Run(2);
  gm.OnLevelCompleted();
  game.Run(4);
  GameData::startTime = Now();
  game.Click("nextLC");
  // Level 17 does not exist, so next must not count past 16.
  EXPECT_EQ(GameData::GetLevel(), 16);
  game.Run(1.1f);  // its first completion: the lucky boxes
  game.Click("luckyBox1");
  game.Click("claimBtn_Lucky");
  game.RunUntil([&] { return game.scene() == "Menu"; }, 12);
  ASSERT_EQ(game.scene(), "Menu");
  game.Run(2);
  auto* content = game.Find("contentLevelSelection")->GetComponent<RectTransform>();
  EXPECT_EQ(content->anchoredPosition().x, -4600) << "the list is at the last level";

  // Plays whatever level the store now holds, as the play button would after the menu.
  GameManager& next = Enter(GameData::GetLevel());
  EXPECT_TRUE(next.Levels[16]->activeSelf());
  game.Run(2);
  next.OnLevelCompleted();
  // The stars must land under level 16; a choice that had moved on would have put them under 17.
  EXPECT_EQ(GameData::GetCurrentLevelStar(16, 1), 3);
  EXPECT_EQ(GameData::GetCurrentLevelStar(17, 1), 0);
}

}  // namespace
}  // namespace ps
