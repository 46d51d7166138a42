#include "scenes/hub.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/ads_data_helper.h"
#include "ads/j_ad_controller.h"
#include "ads/j_all_calls.h"
#include "ads/j_google_ads.h"
#include "ads/j_reward_video_handler.h"
#include "ads/j_video_ads.h"
#include "core/ad_network.h"
#include "core/trace.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_firebase_manager.h"
#include "services/j_notification.h"
#include "tests/services/recording_notifications.h"
#include "tests/support/scripted_ad_sdks.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    JAdController::IsAdsdisable = false;
    trace::SetSink([this](const nlohmann::json& e) { events.push_back(e); });
  }
  ~HubTest() override { trace::SetSink(nullptr); }
  std::vector<nlohmann::json> Of(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
      if (e["ev"] == ev) out.push_back(e);
    return out;
  }

  TestGame game;
  std::vector<nlohmann::json> events;
};

TEST_F(HubTest, TheSplashBuildsTheHubWhichOutlivesEveryLaterScene) {
  game.Load("Splash");
  game.Frame();
  GameObject* root = game.Find("adsParents");
  ASSERT_NE(root, nullptr);
  for (const char* name : {"JAllCalls", "AdsDataHelper", "JAdController", "JAdsHandler",
                           "JGameServices", "JNotification", "JFacebook"}) {
    // Inactive ones too: the services wait for the device test.
    GameObject* o = nullptr;
    for (const auto& obj : game.rt().objects())
      if (obj->name() == name) o = obj.get();
    ASSERT_NE(o, nullptr) << name;
    GameObject* top = o;
    while (top->parent()) top = top->parent();
    EXPECT_EQ(top, root) << name << " is in the hub's tree";
  }
  JAdController* controller = JAdController::instance;
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(JAllCalls::instance, nullptr);
  ASSERT_NE(AdsDataHelper::instance, nullptr);

  // No server here: the packaged record.
  ASSERT_EQ(Of("config").size(), 1u);
  EXPECT_EQ(Of("config")[0]["source"], "default");
  EXPECT_EQ(controller->adsHelper, AdsDataHelper::instance);

  game.Load("Menu");
  game.Run(1);
  game.Load("InGame");
  game.Run(1);
  EXPECT_EQ(JAdController::instance, controller) << "the hub survives scene loads";
  EXPECT_NE(game.Find("adsParents"), nullptr);
  EXPECT_EQ(Of("config").size(), 1u) << "fetched once per run";
}

// The notifications start with the ads, on devices that get them, with
// their channels; analytics starts by itself everywhere.
TEST_F(HubTest, NotificationsStartWithTheAdsAnalyticsByItself) {
  struct Case {
    const char* os;
    bool ads;
  };
  for (const Case& c : {Case{"Linux 6.1", true}, Case{"Android OS 4.4 / API-19", false}}) {
    SCOPED_TRACE(c.os);
    TestGame fresh;
    testing::RecordingNotifications service;
    fresh.rt().SetNotifications(&service);
    fresh.rt().platform().SetOperatingSystem(c.os);
    fresh.Load("Splash");
    fresh.Run(1.5f);
    ASSERT_NE(JFirebaseManager::instance, nullptr);
    EXPECT_EQ(JNotification::instance != nullptr, c.ads);
    EXPECT_EQ(service.channels.size(), c.ads ? 2u : 0u) << "the packaged record's switch is on";
    fresh.Load("Menu");
    fresh.Run(0.1f);
    EXPECT_NE(JFirebaseManager::instance, nullptr) << "kept across scene loads";
    EXPECT_NE(fresh.Find("toastCanvas"), nullptr);
  }
}

TEST_F(HubTest, APageAskedForAnAdReachesTheAbsentNetworksAndShowsNothing) {
  game.Load("Splash");
  game.Frame();
  // The packaged record gives the menu page code "ad", due a minute after start.
  game.Run(61);
  JAllCalls::instance->ShowAdAt("menu", 0.1f, 0.2f);
  game.Run(1);
  auto shows = Of("adshow");
  ASSERT_FALSE(shows.empty());
  EXPECT_EQ(shows[0]["page"], "menu");
  EXPECT_EQ(shows[0]["code"], AdsDataHelper::instance->adsPages.menu);
  for (const auto& s : shows) EXPECT_EQ(s["shown"], false);
}

// The network adapters sit under adsParent and become the networks once the
// device is found to get ads. With no SDK behind them a coin video in the
// menu shows nothing and pays nothing: the simulated video stays away
// under the hub, and no screen is left waiting.
TEST_F(HubTest, TheAdaptersWithoutSdksPlayNoRewardVideoAndNoSimulatedOne) {
  game.Load("Splash");
  game.Frame();
  for (const char* name : {"JGoogleAds", "JVideoAds", "JRewardVideoHandler"}) {
    GameObject* o = game.Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_NE(o->parent(), nullptr);
    EXPECT_EQ(o->parent()->name(), "adsParent") << name;
  }
  EXPECT_EQ(AdMobNetwork::current, JGoogleAds::instance);
  EXPECT_EQ(VideoAdNetwork::current, JVideoAds::instance);
  ASSERT_NE(JRewardVideoHandler::instance, nullptr);

  game.Load("Menu");
  game.Frame();
  const int coins = GameData::GetCoins();
  ASSERT_NE(MenuLink::current, nullptr);
  MenuLink::current->OnWatchToGetCoins();
  EXPECT_FALSE(game.IsActive("testRewardVideo"));
  game.Run(17);
  EXPECT_EQ(GameData::GetCoins(), coins);
  EXPECT_EQ(game.rt().clock().timeScale, 1.0f) << "nothing holds the menu";
}

// With an SDK behind the second network the simulated video stands aside
// and the menu's coin video pays only when the network reports it finished.
TEST_F(HubTest, AMenuCoinVideoPaysOnlyWhenTheNetworkReportsItWatchedToTheEnd) {
  for (const ShowResult how : {ShowResult::kFinished, ShowResult::kSkipped}) {
    SCOPED_TRACE(static_cast<int>(how));
    TestGame fresh;
    testing::ScriptedVideoSdk sdk;
    sdk.defaultReady = true;
    HubWiring wiring;
    wiring.videoAds = &sdk;
    fresh.rt().DontDestroyOnLoad(BuildHub(fresh.rt(), wiring));
    fresh.Frame();  // the packaged record: reward videos on
    fresh.Load("Menu");
    fresh.Frame();
    EXPECT_FALSE(fresh.IsActive("testRewardVideo"));
    const int coins = GameData::GetCoins();
    MenuLink::current->OnWatchToGetCoins();
    ASSERT_FALSE(sdk.calls.empty());
    EXPECT_EQ(sdk.calls.back(), "Show rewardedVideo");
    sdk.End(how);
    fresh.Run(1);
    EXPECT_EQ(GameData::GetCoins() > coins, how == ShowResult::kFinished);
  }
}

}  // namespace
}  // namespace ps
