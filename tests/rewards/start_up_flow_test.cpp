// The way from the application's start to the menu, through the real scenes.
#include <gtest/gtest.h>

#include "ads/j_all_calls.h"
#include "core/runtime.h"
#include "data/scene_links.h"
#include "menu/sign_in_page.h"
#include "scenes/scenes.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

// What the store holds after a run, to start the next run with.
void CopyStore(const MemoryPrefs& from, MemoryPrefs& to) {
  // Each value goes back through the setter of the type it holds, so a later typed read finds it
  // as before. The key is captured with an initialiser because C++17 lambdas cannot capture a
  // structured binding by name.
  for (const auto& [key, value] : from.values())
    std::visit(
        [&, &key = key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>)
            to.SetInt(key, v);
          else if constexpr (std::is_same_v<V, float>)
            to.SetFloat(key, v);
          else
            to.SetString(key, v);
        },
        value);
}

// Starts the application and waits for it to leave the splash.
float Start(TestGame& game) {
  game.Load(kFirstScene);
  EXPECT_EQ(game.scene(), "Splash");
  // Returns the time spent on the splash, about 4 s where it is checked. The 10 s limit ends the
  // wait if the scene does not change, and a caller's scene check then fails.
  return game.RunUntil([&] { return game.scene() != "Splash"; }, 10);
}

TEST(StartUpFlow, FirstStartAsksForAcceptanceThenOffersSignIn) {
  TestGame game;
  EXPECT_NEAR(Start(game), 4, 0.05);
  EXPECT_EQ(game.scene(), "SignInPage");
  EXPECT_EQ(game.prefs().GetString("DailyReward"), "2026-12-22 10:00:00")
      << "the first-run defaults ran on the splash";
  EXPECT_TRUE(game.IsActive("privacyPage"));
  EXPECT_FALSE(game.IsActive("signInPage"));

  game.Click("continueBtn");
  EXPECT_EQ(game.prefs().GetString("IsPrivacyAccept"), "true");
  EXPECT_FALSE(game.IsActive("privacyPage"));
  EXPECT_TRUE(game.IsActive("signInPage"));

  // The whole store is compared rather than a single key, so any key written by guest play would
  // show.
  const auto before = game.prefs().values();
  game.Click("guestBtn");
  EXPECT_TRUE(game.IsActive("loadingObj"));
  EXPECT_FALSE(game.IsActive("signInPage"));
  EXPECT_EQ(game.prefs().values(), before) << "guest play stores nothing";
  // The loading object is up at once, but the scene changes a frame later.
  game.Frame();
  EXPECT_EQ(game.scene(), "Menu");
  ASSERT_NE(JAllCalls::instance, nullptr) << "the hub outlives the splash";
  EXPECT_TRUE(game.IsActive("adsParents"));
}

TEST(StartUpFlow, LaterStartsRememberTheAcceptance) {
  TestGame first;
  Start(first);
  first.Click("continueBtn");
  first.Click("guestBtn");
  first.Frame();

  TestGame second;
  // A second game with a copied store stands for a restart; the copy has to be in place before
  // Start, as the way to the menu depends on it.
  CopyStore(first.prefs(), second.prefs());
  Start(second);
  EXPECT_EQ(second.scene(), "SignInPage");
  EXPECT_FALSE(second.IsActive("privacyPage"));
  EXPECT_TRUE(second.IsActive("signInPage"));
}

TEST(StartUpFlow, AfterTheSignInCreditTheSplashLeadsStraightToTheMenu) {
  TestGame game;
  game.prefs().SetString("IsSignInGoogleCreditGet", "true");
  EXPECT_NEAR(Start(game), 4, 0.05);
  EXPECT_EQ(game.scene(), "Menu");
}

TEST(StartUpFlow, SignInWaitsForTheCallback) {
  TestGame game;
  game.prefs().SetString("IsPrivacyAccept", "true");
  Start(game);
  game.Click("signInBtn");
  game.Run(1);
  EXPECT_EQ(game.scene(), "SignInPage") << "no sign-in service answers";
  EXPECT_TRUE(game.IsActive("signInPage"));

  ASSERT_NE(SignInLink::current, nullptr);
  // The click alone changed no page; calling the link's callback by hand plays the part of the
  // service's answer.
  SignInLink::current->OnCallBackSignWithGoogle();
  EXPECT_TRUE(game.IsActive("loadingObj"));
  game.Frame();
  EXPECT_EQ(game.scene(), "Menu");
}

TEST(StartUpFlow, CloseLeavesTheApplication) {
  TestGame game;
  Start(game);
  // Works on a fresh store, before the privacy terms are accepted.
  game.Click("closeBtn_SignIn");
  EXPECT_TRUE(game.rt().platform().quitRequested());
}

}  // namespace
}  // namespace ps
