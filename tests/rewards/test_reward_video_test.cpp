/*
 * Exercises the simulated reward video and the pop-up that offers videos for a vehicle. The first
 * fixture registers a small scene that builds the video, so it comes into being through a scene
 * load; ShowRewardVideo or RequestRewardVideo then opens the panel, the countdown runs and the
 * close button reports to the loaded level and menu. The second fixture builds the offer pop-up
 * alone, and a fake menu supplies the number in its text. The video's instance and length are
 * static, so they reach beyond one scene.
 */
#include "rewards/test_reward_video.h"

#include <gtest/gtest.h>

#include <optional>

#include "ads/ads_data_helper.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "rewards/reward_video.h"
#include "rewards/video_pop_up.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"
#include "tests/rewards/fakes.h"
#include "tests/support/fake_ad_networks.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::FakeLevel;
using testing::FakeMenu;
using testing::TestGame;

class SimulatedVideoTest : public ::testing::Test {
 protected:
  SimulatedVideoTest() {
    game.rt().scenes().Register("Scene", [](Runtime& rt) {
      UiBuilder ui(rt);
      BuildTestRewardVideo(ui);
    });
  }
  // videoMaxTime is static and the slider changes it, so without this reset a later test in the
  // same run would count down from 5.6 instead of 15.
  ~SimulatedVideoTest() override { TestRewardVideo::videoMaxTime = 15; }
  TestRewardVideo* Enter() {
    game.Load("Scene");
    return TestRewardVideo::instance;
  }

  TestGame game;
};

TEST_F(SimulatedVideoTest, CountsDownTheVideoThenOffersTheClose) {
  TestRewardVideo* video = Enter();
  ASSERT_NE(video, nullptr);
  game.Run(2);  // the countdown runs from the moment it is shown
  video->ShowRewardVideo();
  EXPECT_TRUE(game.IsActive("testVideoPanel"));
  EXPECT_FALSE(game.IsActive("closeBtn"));

  std::vector<std::string> shown;
  // The condition also records the readout as it goes, keeping a text when it differs from the
  // last one; that turns about 16 s of frames into 17 entries, 15 down to 0 and the empty text.
  float took = game.RunUntil(
      [&] {
        std::string t = game.TextOf("timeLeftTxt");
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        return game.IsActive("closeBtn");
      },
      20);
  // Whole seconds with the fraction dropped: the first frame after opening
  // has 15.98 s left, the last second reads 0.
  std::vector<std::string> expected;
  for (int s = 15; s >= 0; --s) expected.push_back(std::to_string(s));
  expected.push_back("");
  EXPECT_EQ(shown, expected);
  // The close comes one second after the set length: 15 + 1 here, 5.6 + 1 when the slider has
  // shortened it.
  EXPECT_NEAR(took, 16, 0.05);
}

TEST_F(SimulatedVideoTest, ClosingCallsTheLoadedControllersBackAsAWatchedVideo) {
  TestRewardVideo* video = Enter();
  auto& level = game.rt().CreateObject("level").AddComponent<FakeLevel>();
  auto& menu = game.rt().CreateObject("menu").AddComponent<FakeMenu>();
  video->ShowRewardVideo();
  game.Run(17);
  game.Click("closeBtn");
  EXPECT_EQ(level.videos, 1);
  EXPECT_EQ(menu.videos, 1);
  EXPECT_FALSE(game.IsActive("testVideoPanel"));
}

// Under the facade the networks answer for videos, even those that have
// nothing to play: the simulated one is only for scenes without the hub.
TEST_F(SimulatedVideoTest, SimulatesOnlyWithoutTheFacade) {
  struct Case {
    bool facade, adController, network, sdk, simulates;
  };
  for (const Case& c :
       {Case{false, false, false, false, true}, Case{true, false, false, false, false},
        Case{true, true, true, false, false}, Case{true, true, true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "facade " << c.facade << ", ads " << c.adController
                                      << ", network " << c.network << ", sdk " << c.sdk);
    // Declared before the game, so that it is there when the hub is built and is destroyed after
    // the game that may call it.
    std::optional<testing::FakeVideoNetwork> network;
    if (c.network) network.emplace().hasSdk = c.sdk;
    TestGame fresh;
    fresh.rt().scenes().Register("Scene", [](Runtime& rt) {
      UiBuilder ui(rt);
      BuildTestRewardVideo(ui);
    });
    if (c.facade) {
      GameObject& hub = fresh.rt().CreateObject("adsParents");
      hub.AddComponent<JAllCalls>();
      hub.AddComponent<AdsDataHelper>();
      if (c.adController) hub.AddComponent<testing::LiveAdController>();
      // Keeps the hub through the load that follows; the facade has to be there when the scene
      // brings in its video.
      fresh.rt().DontDestroyOnLoad(hub);
    }
    fresh.Load("Scene");
    fresh.Frame();  // the controller's start-up
    if (AdsDataHelper::instance) AdsDataHelper::instance->showRewardedVideo = true;
    EXPECT_EQ(TestRewardVideo::instance != nullptr, c.simulates);
    EXPECT_EQ(fresh.IsActive("testRewardVideo"), c.simulates);

    RequestRewardVideo();
    EXPECT_EQ(fresh.IsActive("testVideoPanel"), c.simulates);
    if (network) {
      ASSERT_FALSE(network->calls.empty());
      // Also holds for the network without an SDK, which is asked although it has nothing to play.
      EXPECT_EQ(network->calls.back(), "GiveRewards") << "the network gets the request";
    }
  }
}

TEST_F(SimulatedVideoTest, OneSimulatedVideoServesEveryLaterScene) {
  TestRewardVideo* first = Enter();
  ASSERT_NE(first, nullptr);
  // Every load builds the video again, yet the first one stays the instance and four loads leave
  // one object alive.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Enter(), first);
    game.Frame();
  }
  int alive = 0;
  for (GameObject* o : game.rt().FindAll("testRewardVideo")) alive += o->destroyed() ? 0 : 1;
  EXPECT_EQ(alive, 1);
}

TEST_F(SimulatedVideoTest, SliderSetsTheVideoLength) {
  TestRewardVideo* video = Enter();
  game.Frame();
  EXPECT_EQ(video->videoTimeSettingSlider->value(), 15.0f);
  EXPECT_EQ(game.TextOf("sliderCurrentValText"), "15");
  // The label drops the fraction and reads 5, while the length keeps the full 5.6.
  video->videoTimeSettingSlider->SetValue(5.6f);
  EXPECT_EQ(TestRewardVideo::videoMaxTime, 5.6f);
  EXPECT_EQ(game.TextOf("sliderCurrentValText"), "5");
  video->ShowRewardVideo();
  EXPECT_NEAR(game.RunUntil([&] { return game.IsActive("closeBtn"); }, 10), 6.6f, 0.05f);
}

// A level started on its own, without the splash and its hub, still
// plays the simulated video for what a video earns.
TEST(SimulatedVideoInTheGame, ALevelStartedOnItsOwnPlaysIt) {
  TestGame game;
  game.Load("InGame");
  game.Frame();
  ASSERT_NE(TestRewardVideo::instance, nullptr);
  ASSERT_NE(LevelLink::current, nullptr);
  RequestRewardVideo();
  EXPECT_TRUE(game.IsActive("testVideoPanel"));
}

class VideoPopUpTest : public ::testing::Test {
 protected:
  VideoPopUpTest() {
    Runtime::BuildScope scope(game.rt());
    UiBuilder ui(game.rt());
    popUp = &BuildVideoPopUp(ui, ui.Canvas("canvas"));
  }
  TestGame game;
  VideoPopUp* popUp = nullptr;
};

TEST_F(VideoPopUpTest, OfferNamesTheVideosStillToWatch) {
  auto& menu = game.rt().CreateObject("menu").AddComponent<FakeMenu>();
  menu.videosLeft = 2;  // 3 required, 1 watched
  popUp->ShowPopUp();
  EXPECT_EQ(game.TextOf("videoPopUpMsg"), "Watch 2 video to unlock this Vehicle");
  // Still at zero after 0.4 s and full size by 1 s, so the delay and the growth both fit in that
  // second.
  game.Run(0.4f);
  EXPECT_EQ(popUp->transform().localScale().x, 0.0f) << "it pops in after a delay";
  game.Run(0.6f);
  EXPECT_EQ(popUp->transform().localScale(), (Vec3{1, 1, 1}));

  // XTIME is replaced at each place it occurs, here twice, and a text without placeholders comes
  // back unchanged.
  EXPECT_EQ(popUp->GetExpectedStr("XTIME of XTIME: UPGRADETYPE"), "2 of 2: Vehicle");
  EXPECT_EQ(popUp->GetExpectedStr("No placeholder"), "No placeholder");

  game.Click("okBtn_VideoPopUp");
  EXPECT_EQ(menu.unlockByVideo, 1);
  game.Run(0.4f);
  EXPECT_EQ(popUp->transform().localScale(), (Vec3{0, 0, 0}));
}

TEST_F(VideoPopUpTest, WithoutAMenuTheTemplateStaysAndOkDoesNothing) {
  EXPECT_EQ(popUp->GetExpectedStr(popUp->upgradeUnlockStr),
            "Watch XTIME video to unlock this UPGRADETYPE");
  // No expectation follows: the call passes by returning without a menu to unlock through.
  popUp->Ok();
}

}  // namespace
}  // namespace ps
