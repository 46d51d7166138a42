// The game services as the hub carries them: switched on by the ad
// controller's device test, signing in from the sign-in page, paying the
// sign-in credit once and moving on to the menu.
#include <gtest/gtest.h>

#include "ads/j_all_calls.h"
#include "core/runtime.h"
#include "data/game_data.h"
#include "scenes/hub.h"
#include "services/j_game_services.h"
#include "tests/support/scripted_game_services.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::ScriptedGameServices;
using testing::TestGame;

struct Started {
  ScriptedGameServices sdk;
  TestGame game;
};

void StartHub(Started& s, const std::string& deviceOs) {
  if (!deviceOs.empty()) s.game.rt().platform().SetOperatingSystem(deviceOs);
  HubWiring wiring;
  wiring.gameServices = &s.sdk;
  wiring.leaderboardId = "BOARD";
  wiring.achievementIds = {"A0", "A1", "A2", "A3", "A4"};
  s.game.rt().DontDestroyOnLoad(BuildHub(s.game.rt(), wiring));
  s.game.Run(0.2f);  // the packaged record, then the device test
}

TEST(HubGameServicesTest, ASignInFromTheSignInPagePaysOnceAndOpensTheMenu) {
  Started s;
  StartHub(s, "");
  ASSERT_NE(JGameServices::instance, nullptr) << "activated by the device test";
  s.game.Load("SignInPage");
  s.game.Frame();
  s.game.Click("continueBtn");
  s.game.Click("signInBtn");
  s.game.Run(1.1f);
  ASSERT_EQ(s.sdk.pending.size(), 1u);
  s.sdk.Cancel();
  s.game.Run(0.5f);
  EXPECT_EQ(s.game.scene(), "SignInPage") << "a cancelled sign-in stays on the page";
  EXPECT_EQ(GameData::GetCoins(), 0);

  s.game.Click("signInBtn");
  ASSERT_EQ(s.sdk.pending.size(), 1u);
  s.sdk.Confirm();
  s.game.Run(0.5f);
  EXPECT_EQ(s.game.scene(), "Menu");
  EXPECT_EQ(GameData::GetCoins(), 250);
  EXPECT_TRUE(JAllCalls::IsSignInGoogleCreditGet());
  EXPECT_TRUE(JAllCalls::instance->IsConnectedWithGoogle());

  // Signed in, a second sign-in from the menu pays nothing more.
  JAllCalls::instance->SignInGoogle();
  s.game.Run(0.5f);
  EXPECT_EQ(GameData::GetCoins(), 250);
}

TEST(HubGameServicesTest, OnADeviceWithoutServicesNothingSignsIn) {
  Started s;
  StartHub(s, "Android OS 5.0.2 / API-21");
  EXPECT_EQ(JGameServices::instance, nullptr);
  JAllCalls::instance->SignInGoogle();
  s.game.Run(1.5f);
  EXPECT_TRUE(s.sdk.calls.empty());
  EXPECT_FALSE(JAllCalls::instance->IsConnectedWithGoogle());
}

}  // namespace
}  // namespace ps
