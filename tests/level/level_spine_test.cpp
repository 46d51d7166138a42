/*
 * Follows a level scene from load to exit: which level, vehicle and sky the stored choices give,
 * when the HUD and clock start, and how pause, resume and the loading waits behave. Tests write
 * preferences first, because the load reads them, then drive the scene with keys, clicks and game
 * time. The fixture's Enter stops right after the load, so a test can look at the scene before its
 * first frame, where the start trigger runs. Some values, such as starCollected, live outside the
 * scene and must be reset by the level start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/runtime.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

class LevelSpineTest : public ::testing::Test {
 protected:
  // Zero for level or vehicle, or a negative carMode, leaves the stored value alone, which is how
  // a test keeps a key absent. Zero is a real carMode and is stored.
  GameManager& Enter(int level, int carMode = 1, int vehicle = 1) {
    if (level) game.prefs().SetInt("Level", level);
    if (carMode >= 0) game.prefs().SetInt("CarMode", carMode);
    if (vehicle) game.prefs().SetInt("Vehicle", vehicle);
    game.Load("InGame");
    EXPECT_NE(GameManager::instance, nullptr);
    return *GameManager::instance;
  }
  TestGame game;
};

TEST_F(LevelSpineTest, SkyFollowsTheLevelsParity) {
  // Odd levels get skybox2 and even ones skybox1.
  for (auto [level, sky] :
       {std::pair{3, "skybox2"}, {4, "skybox1"}, {1, "skybox2"}, {16, "skybox1"}}) {
    game.prefs().SetInt("Level", level);
    game.Load("InGame");
    EXPECT_EQ(game.rt().renderSettings().skybox.name, sky) << "level " << level;
  }
}

TEST_F(LevelSpineTest, StoredChoicesPickLevelAndVehicle) {
  struct Case {
    int level, carMode, vehicle;
    const char* player;
  };
  // carMode -1: absent from the store.
  for (const Case& c : {Case{2, 2, 3, "retro3"}, Case{5, -1, 4, "rally4"}, Case{1, 0, 2, "retro2"},
                        Case{7, 1, 7, "rally7"}}) {
    // Without this the carMode stored by the row before would still be there for the row that
    // needs it absent.
    game.prefs().DeleteAll();
    GameManager& gm = Enter(c.level, c.carMode, c.vehicle);
    ASSERT_NE(gm.player, nullptr);
    EXPECT_EQ(gm.player->name(), c.player);
    EXPECT_TRUE(gm.Levels[static_cast<std::size_t>(c.level)]->activeSelf());
    // Only the level played is built.
    for (std::size_t i = 1; i < gm.Levels.size(); ++i)
      EXPECT_EQ(gm.Levels[i] != nullptr, static_cast<int>(i) == c.level) << i;
    Vec3 spawn = gm.carPos[static_cast<std::size_t>(c.level)]->transform().position();
    EXPECT_EQ(gm.player->transform().position(), spawn);
  }
}

TEST_F(LevelSpineTest, LevelStartResetsTheRunValues) {
  // Both values are set to something a fresh run must not start with, so the checks show that the
  // load itself resets them.
  GameData::starCollected = 1;
  game.prefs().SetString("CanSavedPlayer", "true");
  Enter(2);
  EXPECT_EQ(GameData::starCollected, 3);
  EXPECT_EQ(game.prefs().GetString("CanSavedPlayer"), "false");
}

// A chosen number with no level or vehicle behind it (the next button
// after the last level stores 17) plays the nearest one there is.
TEST_F(LevelSpineTest, ChoicesBeyondTheContentFallBackToTheLast) {
  // Level 17 falls back to 16, and vehicle 9 of mode 2 to the fifth and last retro one.
  GameManager& gm = Enter(17, 2, 9);
  EXPECT_TRUE(gm.Levels[16]->activeSelf());
  ASSERT_NE(gm.player, nullptr);
  EXPECT_EQ(gm.player->name(), "retro5");
}

TEST_F(LevelSpineTest, HudWaitsForTheStartTrigger) {
  GameManager& gm = Enter(1);
  EXPECT_FALSE(game.IsActive("pauseBtn"));
  EXPECT_TRUE(gm.countdown.stopTimer);
  EXPECT_EQ(game.TextOf("timerText"), "0:00");
  game.Frame();  // the start trigger's Start runs in the first frame
  EXPECT_TRUE(game.IsActive("pauseBtn"));
  EXPECT_FALSE(gm.countdown.stopTimer);
  EXPECT_EQ(gm.countdown.levelTime, 180);
  EXPECT_EQ(game.Find("PathCamera"), nullptr) << "the trigger removes itself";
  game.Run(10);
  // Level 1 allows 180 s, so 10 s of play leave 170, shown as 2:50.
  EXPECT_EQ(game.TextOf("timerText"), "2:50");
}

TEST_F(LevelSpineTest, BackKeyPausesResumesAndLeavesFromAnEndPanel) {
  GameManager& gm = Enter(1);
  game.Run(1);
  game.Key(Key::kEscape);
  EXPECT_TRUE(game.IsActive("pausePanel"));
  EXPECT_EQ(game.rt().clock().timeScale, 0);
  EXPECT_FALSE(game.IsActive("pauseBtn"));
  game.Key(Key::kEscape);
  EXPECT_FALSE(game.IsActive("pausePanel"));
  EXPECT_EQ(game.rt().clock().timeScale, 1);
  EXPECT_TRUE(game.IsActive("pauseBtn"));

  // With an end panel up, the same key starts the way back to the menu instead of pausing.
  gm.isPageThere = true;
  game.Key(Key::kEscape);
  EXPECT_FALSE(game.IsActive("pausePanel"));
  EXPECT_TRUE(game.IsActive("loadingPanel"));
  // The key only starts the loading sequence; the scene changes about 5.1 s later.
  float took = game.RunUntil([&] { return game.scene() == "Menu"; }, 10);
  EXPECT_NEAR(took, 5.1f, 0.1f);
  EXPECT_EQ(GameManager::instance, nullptr) << "the controller goes with its scene";
}

TEST_F(LevelSpineTest, PauseFreezesTheCountdown) {
  Enter(4);  // 240 s
  game.Run(10);
  game.Click("pauseBtn");
  std::string before = game.TextOf("timerText");
  // Of the 240 s, 10 are played before the pause and 5 after it, which leaves 225, or 3:45. The 30
  // s spent here must not count.
  game.Run(30);
  EXPECT_EQ(game.TextOf("timerText"), before);
  game.Click("resumeBtn");
  game.Run(5);
  EXPECT_EQ(game.TextOf("timerText"), "3:45");
}

TEST_F(LevelSpineTest, ResumeKeepsSoundOffWhenTheSettingIsOff) {
  game.prefs().SetString("Sound", "Off");
  game.prefs().SetInt("OneTimeSoundCheck", 1);
  Enter(1);
  game.Run(1);
  game.Click("pauseBtn");
  EXPECT_EQ(game.rt().masterVolume(), 0);
  game.Click("resumeBtn");
  EXPECT_EQ(game.rt().masterVolume(), 0);
  // Changed in the middle of the level: resume reads the setting afresh, so the next pause and
  // resume bring the volume back.
  game.prefs().SetString("Sound", "On");
  game.Click("pauseBtn");
  game.Click("resumeBtn");
  EXPECT_EQ(game.rt().masterVolume(), 1);
}

TEST_F(LevelSpineTest, LoadingSequencesShowATipAndLoadOnTime) {
  struct Case {
    const char* button;
    const char* scene;
    float seconds;
  };
  for (const Case& c :
       {Case{"homeBtn_Pause", "Menu", 5.1f}, Case{"retryBtn_Pause", "InGame", 4.5f}}) {
    GameManager& gm = Enter(3);
    game.Run(2);
    game.Click("pauseBtn");
    game.Click(c.button);
    // The pause had set the scale to 0; if it stayed there, the sequence would never reach its
    // load.
    EXPECT_EQ(game.rt().clock().timeScale, 1) << "the waits run on game time";
    EXPECT_TRUE(game.IsActive("loadingPanel"));
    std::string tip = game.TextOf("loadingMsg");
    EXPECT_NE(std::find(gm.msg.begin(), gm.msg.end(), tip), gm.msg.end()) << tip;
    // Compares scene ids, not names, because a retry loads InGame again and the name would look
    // unchanged.
    int loads = game.rt().scenes().activeSceneId();
    float took = game.RunUntil([&] { return game.rt().scenes().activeSceneId() != loads; }, 10);
    EXPECT_EQ(game.scene(), c.scene);
    EXPECT_NEAR(took, c.seconds, 0.1f) << c.button;
  }
}

TEST_F(LevelSpineTest, TipsAreTheEightLoadingLines) {
  GameManager& gm = Enter(1);
  EXPECT_EQ(gm.msg[4], "Upgrade your  vehicle for better performance ");
  EXPECT_EQ(gm.msg[5], "Rate if you like the game, Rating will help improve the game ");
  // Every tip comes up over enough draws.
  std::set<std::string> seen;
  for (int i = 0; i < 200 && seen.size() < 8; ++i) {
    // The routine sets the tip before its first wait, so the text can be read at once. Stopping it
    // right away keeps the reload it leads to from happening.
    gm.StartRoutine(gm.LoadLevelAgain());
    seen.insert(game.TextOf("loadingMsg"));
    gm.StopAllRoutines();
  }
  // Exactly eight lines means that all were drawn and that no other text turned up.
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(LevelSpineTest, SubscribedPlayersSeeFreeCreditInsteadOfSubscribe) {
  game.prefs().SetString("IsSubscribeChannel", "true");
  GameManager& gm = Enter(1);
  EXPECT_TRUE(gm.services.freecredit_LS->activeSelf());
  EXPECT_FALSE(gm.services.youtubeSubs_LS->activeSelf());
  game.prefs().DeleteKey("IsSubscribeChannel");
  // The buttons follow the stored key only when this runs, so it must be called again after the
  // key is deleted.
  gm.SetAvailablityList();
  EXPECT_FALSE(gm.services.freecredit_LS->activeSelf());
  EXPECT_TRUE(gm.services.youtubeSubs_LS->activeSelf());
}

TEST_F(LevelSpineTest, ClickSoundIsKeptAcrossSceneLoads) {
  Enter(1);
  game.Run(1);
  game.Click("pauseBtn");
  GameObject* click = game.rt().Find("ButtonClick");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->scene(), 0) << "marked to survive the load";
  // The game is paused during this second, so the sound's removal cannot depend on game time
  // moving.
  game.Run(1);
  EXPECT_EQ(game.rt().Find("ButtonClick"), nullptr) << "the sound removes itself";
}

}  // namespace
}  // namespace ps
