#include <gtest/gtest.h>

#include <functional>

#include "ads/j_video_ads.h"
#include "core/audio.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "scenes/hub.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"
#include "tests/level/level_fixture.h"
#include "tests/support/scripted_ad_sdks.h"

namespace ps {
namespace {

using testing::LevelTest;

// Level1's cones stand in the lane x 16 from z -5 on, away from the save point.
constexpr Vec3 kConeLane{16, 0.7f, -15};

class Failure : public LevelTest {
 protected:
  GameManager& Play(int level = 1, const char* music = "On") {
    game.prefs().SetString("Music", music);
    return Enter(level);
  }
  // Drives into the cones; true once the crash sound has played.
  bool CrashIntoCones() {
    PlaceCar(kConeLane);
    auto& sound = *gm().failure.crashSound;
    std::uint64_t before = sound.playCount();
    bool hit = DriveUntil([&] { return sound.playCount() > before; }, 6);
    car().throttleInput = 0;
    return hit;
  }
  bool PassSavePoint() {
    return DriveUntil([] { return GameData::canSavePlayer(); }, 6);
  }
  // The countdown runs out (a short time for the test) and the save-me panel opens.
  void RunOutOfTime() {
    gm().countdown.levelTime = 3;
    ASSERT_GT(game.RunUntil([&] { return gm().isPageThere; }, 5), 0);
    game.Run(1.1f);  // the panel has popped in
  }
  AudioSource& failMusic() { return *gm().failure.levelFailedObj->GetComponent<AudioSource>(); }
};

TEST_F(Failure, ACrashWithoutASavePointOpensTheFailedPanelTwoSecondsLater) {
  for (const char* music : {"On", "Off"}) {
    Play(1, music);
    ASSERT_TRUE(CrashIntoCones()) << music;
    game.Run(1.9f);
    EXPECT_FALSE(gm().isPageThere) << music;
    game.Run(0.2f);
    EXPECT_TRUE(gm().isPageThere) << music;
    EXPECT_EQ(failMusic().enabled() && failMusic().isPlaying(), std::string(music) == "On")
        << music;
    game.Run(1.1f);
    EXPECT_FLOAT_EQ(ScaleOf("levelFailedObj"), 1) << music;
    EXPECT_FLOAT_EQ(ScaleOf("saveMeCrash"), 0) << music;
    EXPECT_FALSE(game.IsActive("retryLF")) << music;
    game.Run(3);
    EXPECT_TRUE(game.IsActive("retryLF")) << music << ": shown 4 s after the panel";
    auto fails = Events("level", "fail");
    ASSERT_EQ(fails.size(), 1u) << music;
    EXPECT_EQ(fails[0]["reason"], "crash");
    EXPECT_EQ(fails[0]["level"], 1);
    trace.clear();
  }
}

// Off the edge of the ground the vehicle falls onto the unseen floor below
// and crashes, as into an obstacle, rather than falling for ever.
TEST_F(Failure, DrivingOffTheGroundIsACrash) {
  Play(1);
  const Transform& ground = gm().Levels[1]->FindChild("ground")->transform();
  const Vec3 edge = ground.position() + Vec3{ground.localScale().x / 2 + 3, 1, 0};
  PlaceCar(edge);
  auto& sound = *gm().failure.crashSound;
  const std::uint64_t before = sound.playCount();
  EXPECT_GT(game.RunUntil([&] { return sound.playCount() > before; }, 3), 0) << "no crash";
  EXPECT_LT(car().transform().position().y, -5) << "it crashed before falling";
  game.Run(2.1f);
  auto fails = Events("level", "fail");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["reason"], "crash");
}

// Through the save point, crash, watch the (simulated) video: a new vehicle
// drops in 5 units above the save point, turned like it, one star lighter;
// a second continue leaves two stars.
TEST_F(Failure, ACrashAfterASavePointContinuesFromItForAVideo) {
  Play();
  UiBuilder ui(game.rt());
  BuildTestRewardVideo(ui);  // no ad network in this build: the stand-in plays
  GameObject& point = *game.Find("savePoint");
  point.transform().SetEulerAngles({0, 30, 0});
  const Vec3 pointAt = point.transform().position();
  ASSERT_TRUE(PassSavePoint());
  EXPECT_FALSE(point.activeSelf()) << "a save point counts once";

  const int expectedStars[] = {2, 2};
  for (int stars : expectedStars) {
    ASSERT_TRUE(CrashIntoCones());
    game.Run(3.2f);
    EXPECT_FALSE(gm().isPageThere) << "the crash panel leaves the level playing";
    // Bounces off the cones are hits too, each reopening it a little later.
    EXPECT_NEAR(ScaleOf("saveMeCrash"), 1, 0.01f);
    double startTime = gm().countdown._startTime;
    GameObject* crashed = gm().player;

    game.Click("watchSaveBtn");
    EXPECT_EQ(gm().rewardFor, "SavePlayer");
    ASSERT_TRUE(game.IsActive("testVideoPanel"));
    game.Run(16.1f);
    game.Click("closeBtn");

    ASSERT_NE(gm().player, crashed);
    EXPECT_EQ(gm().rewardFor, "");
    Vec3 at = carPosition();
    EXPECT_NEAR(at.x, pointAt.x, 1e-4f);
    EXPECT_NEAR(at.y, pointAt.y + 5, 1e-4f);
    EXPECT_NEAR(at.z, pointAt.z, 1e-4f);
    EXPECT_NEAR(gm().player->transform().eulerAngles().y, 30, 0.01f);
    EXPECT_EQ(GameData::starCollected, stars);
    EXPECT_EQ(gm().countdown._startTime, startTime) << "the countdown goes on";
    game.Run(1.5f);
    EXPECT_EQ(game.Find("rally1"), gm().player) << "the crashed vehicle is gone";
    EXPECT_FLOAT_EQ(ScaleOf("saveMeCrash"), 0);
  }
  EXPECT_TRUE(Events("level", "fail").empty());
}

TEST_F(Failure, ClosingTheCrashPanelFailsTheLevel) {
  Play();
  ASSERT_TRUE(PassSavePoint());
  ASSERT_TRUE(CrashIntoCones());
  game.Run(3.2f);
  ASSERT_NEAR(ScaleOf("saveMeCrash"), 1, 0.01f);
  game.Click("closeSaveCrashBtn");
  game.Run(1.1f);
  EXPECT_FLOAT_EQ(ScaleOf("saveMeCrash"), 0);
  EXPECT_FLOAT_EQ(ScaleOf("levelFailedObj"), 1);
  EXPECT_EQ(Events("level", "fail").size(), 1u);
}

// The continue goes to the second ad network directly when one can play,
// and only a video watched to the end brings the vehicle back; the hub's
// adapters without an SDK (this platform's case) leave it to the simulated video.
TEST_F(Failure, TheCrashContinueAsksTheVideoNetworkWhenOneCanPlay) {
  struct Case {
    bool sdk;
    ShowResult how;
    bool continues;
  };
  for (const Case c : {Case{true, ShowResult::kFinished, true},
                       Case{true, ShowResult::kSkipped, false}, Case{false, {}, false}}) {
    SCOPED_TRACE(::testing::Message() << "sdk " << c.sdk << " how " << static_cast<int>(c.how));
    Play();
    testing::ScriptedVideoSdk sdk;
    sdk.defaultReady = true;
    HubWiring wiring;
    if (c.sdk) wiring.videoAds = &sdk;
    GameObject& hub = BuildHub(game.rt(), wiring);
    game.Frame();  // the controller's start-up starts the network
    UiBuilder ui(game.rt());
    BuildTestRewardVideo(ui);
    ASSERT_TRUE(PassSavePoint());
    ASSERT_TRUE(CrashIntoCones());
    game.Run(3.2f);
    GameObject* crashed = gm().player;
    game.Click("watchSaveBtn");
    EXPECT_EQ(gm().rewardFor, "SavePlayer");
    EXPECT_FALSE(game.IsActive("testVideoPanel")) << "under the hub only the networks play";
    if (c.sdk) {
      ASSERT_FALSE(sdk.calls.empty());
      EXPECT_EQ(sdk.calls.back(), "Show rewardedVideo");
      sdk.End(c.how);
      game.Frame();  // the result reaches the main thread
    }
    EXPECT_EQ(gm().player != crashed, c.continues);
    game.rt().Destroy(hub);
    game.Frame();
  }
}

TEST_F(Failure, ObstacleHitsWhileAnEndPanelIsUpDoNothing) {
  Play();
  RunOutOfTime();
  game.Click("closeSaveMeBtn");
  ASSERT_TRUE(gm().isPageThere);
  std::uint64_t played = gm().failure.crashSound->playCount();
  PlaceCar(kConeLane);
  DriveUntil([] { return false; }, 4);
  EXPECT_EQ(gm().failure.crashSound->playCount(), played);
  game.Run(3);
  EXPECT_FLOAT_EQ(ScaleOf("saveMeCrash"), 0);
  EXPECT_EQ(Events("level", "fail").size(), 1u);
}

TEST_F(Failure, TwoHitsASecondApartFailTheLevelOnce) {
  Play();
  gm().LevelFailedByCrash();
  game.Run(1);
  gm().LevelFailedByCrash();
  game.Run(6);
  EXPECT_EQ(Events("level", "fail").size(), 1u);
  EXPECT_EQ(Events("ad").size(), 1u) << "one levelFail ad";
}

// A crash still pending when the level completes offers no continue over the
// completion panel.
TEST_F(Failure, APendingCrashAfterCompletionOpensNothing) {
  Play();
  ASSERT_TRUE(PassSavePoint());
  gm().LevelFailedByCrash();
  gm().OnLevelCompleted();
  game.Run(3);
  EXPECT_FLOAT_EQ(ScaleOf("saveMeCrash"), 0);
  EXPECT_FLOAT_EQ(ScaleOf("levelFailedObj"), 0);
}

TEST_F(Failure, CoinsBuyAMinuteOnlyWhenThereAreEnough) {
  for (bool notification : {false, true}) {
    Play();
    if (notification) AddNotification();
    GameData::SetCoins(150);
    RunOutOfTime();
    EXPECT_FALSE(game.IsActive("pauseBtn"));
    game.Click("coinsContinueBtn");
    game.Run(1.1f);
    EXPECT_EQ(GameData::GetCoins(), 150);
    EXPECT_TRUE(gm().isPageThere);
    EXPECT_FLOAT_EQ(ScaleOf("saveMePanel"), 1);
    EXPECT_EQ(platform.toasts, notification ? std::vector<std::string>{"Not Enough Coins"}
                                            : std::vector<std::string>{});
    platform.toasts.clear();

    GameData::SetCoins(200);
    std::uint64_t engine = gm().failure.startCarSound->GetComponent<AudioSource>()->playCount();
    game.Click("coinsContinueBtn");
    EXPECT_EQ(GameData::GetCoins(), 0);
    EXPECT_FALSE(gm().isPageThere);
    EXPECT_EQ(gm().failure.startCarSound->GetComponent<AudioSource>()->playCount(), engine + 1);
    EXPECT_EQ(gm().countdown.levelTime, 60);
    EXPECT_EQ(gm().countdown.timerText->color, Color::White());
    EXPECT_TRUE(game.IsActive("pauseBtn"));
    game.Run(1.1f);
    EXPECT_FLOAT_EQ(ScaleOf("saveMePanel"), 0);
    EXPECT_EQ(game.TextOf("timerText"), "0:58");
  }
}

TEST_F(Failure, AWatchedVideoBuysAMinuteToo) {
  Play();
  RunOutOfTime();
  game.Click("watchContinueBtn");
  EXPECT_TRUE(gm().isPageThere) << "nothing until the video has been watched";
  gm().OnCallBackVideo();
  EXPECT_FALSE(gm().isPageThere);
  EXPECT_EQ(gm().rewardFor, "Time");
  game.Run(1.1f);
  EXPECT_EQ(game.TextOf("timerText"), "0:58");
  // Every time-out offers the panel again.
  RunOutOfTime();
  EXPECT_FLOAT_EQ(ScaleOf("saveMePanel"), 1);
}

TEST_F(Failure, ClosingTheTimeOutPanelFailsTheLevel) {
  Play();
  RunOutOfTime();
  game.Click("closeSaveMeBtn");
  game.Run(1.1f);
  EXPECT_FLOAT_EQ(ScaleOf("saveMePanel"), 0);
  EXPECT_FLOAT_EQ(ScaleOf("levelFailedObj"), 1);
  auto fails = Events("level", "fail");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["reason"], "time");
}

// The failed panel says what ended the level: a crash, or the time given
// up on; a crash after a time continue is a crash again.
TEST_F(Failure, TheFailedPanelSaysWhyTheLevelFailed) {
  struct Case {
    const char* how;
    std::function<void()> fail;
    const char* says;
  };
  const Case cases[] = {
      {"crash", [&] { ASSERT_TRUE(CrashIntoCones()); }, "You crashed!"},
      {"time",
       [&] {
         RunOutOfTime();
         game.Click("closeSaveMeBtn");
       },
       "Time is up!"},
      {"crash after a time continue",
       [&] {
         RunOutOfTime();
         GameData::SetCoins(200);
         game.Click("coinsContinueBtn");
         ASSERT_TRUE(CrashIntoCones());
       },
       "You crashed!"},
  };
  for (const Case& c : cases) {
    Play();
    c.fail();
    ASSERT_GT(game.RunUntil([&] { return ScaleOf("levelFailedObj") > 0.999f; }, 4), 0) << c.how;
    const std::string line = game.TextOf("levelFailedObjMsg");
    EXPECT_EQ(line.rfind(c.says, 0), 0u) << c.how << ": " << line;
    EXPECT_NE(line.find("Try the level again?"), std::string::npos) << c.how << ": " << line;
  }
}

TEST_F(Failure, FailedPanelButtonsLeaveForTheMenuOrReplay) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"homeBtn_Fail", "Menu"}, Case{"retryLF", "InGame"}}) {
    Play();
    gm().ShowLevelFailed();
    game.Run(4.1f);
    game.Click(c.button);
    game.Run(1.1f);
    EXPECT_FLOAT_EQ(ScaleOf("levelFailedObj"), 0) << c.button;
    // Home ends the level scene; retry builds a fresh one.
    auto arrived = [&] {
      return game.scene() == c.scene &&
             (GameManager::instance == nullptr || !GameManager::instance->isPageThere);
    };
    EXPECT_GT(game.RunUntil(arrived, 6), 0) << c.button;
  }
}

TEST_F(Failure, RewardVideosGiveWhatTheyWereFor) {
  Play();
  AddNotification();
  gm().OnWatchToGetCoins();
  gm().OnCallBackVideo();
  gm().OnCallBackVideo();  // watched again: paid again, the kind stays
  EXPECT_EQ(GameData::GetCoins(), 1000);
  EXPECT_EQ(gm().rewardFor, "Coins");

  gm().rewardFor = "XCoins";
  gm().OnCallBackVideo();
  EXPECT_EQ(GameData::GetCoins(), 1200);
  EXPECT_EQ(gm().rewardFor, "");
  gm().OnCallBackVideo();  // spent: a late second callback pays nothing
  EXPECT_EQ(GameData::GetCoins(), 1200);
  EXPECT_EQ(platform.toasts,
            (std::vector<std::string>{"Successfully get 500 coins", "Successfully get 500 coins",
                                      "Successfully get coins"}));
}

}  // namespace
}  // namespace ps
