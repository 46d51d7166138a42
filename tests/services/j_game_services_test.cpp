/*
 * Runs JGameServices against a scripted SDK that lists in `calls` what it was asked and keeps in
 * `pending` the sign-in dialogs the player has not answered. Activation tries a silent sign-in.
 * The first SignIn then configures the client and opens the dialog one game second later, while a
 * retry after a cancel opens it at once. Scores and achievements are passed on only while signed
 * in, whereas the two screens open either way.
 */
#include "services/j_game_services.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/runtime.h"
#include "tests/support/scripted_game_services.h"

namespace ps {
namespace {

using testing::ScriptedGameServices;

constexpr float kFrame = 1.0f / 60.0f;

class GameServicesTest : public ::testing::Test {
 protected:
  // The hub's activation: the object starts inactive and is switched on.
  JGameServices& Activate() {
    {
      // While the scope is open the component does not publish itself, so it can be added, given
      // its fields and switched off before anything of it runs.
      Runtime::BuildScope scope(rt);
      GameObject& o = rt.CreateObject("JGameServices");
      services = &o.AddComponent<JGameServices>();
      services->sdk = &sdk;
      services->leaderboardId = "BOARD";
      // Five entries, so 0 to 4 are valid numbers and 5 is the first beyond the end. Entry 3 is
      // empty on purpose: its number is in range but there is nothing to report.
      services->achievementIds = {"A0", "A1", "A2", "", "A4"};
      services->onSignedIn = [this] { ++signedIn; };
      o.SetActive(false);
    }
    services->gameObject().SetActive(true);
    rt.Tick(kFrame);  // Start
    return *services;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) rt.Tick(kFrame);
  }
  // Seconds of game time until the player is asked, or -1.
  float UntilAsked(float limit) {
    const double from = rt.clock().time;
    // The limit is counted in frames and the result is read from the game clock, so the loop ends
    // even when the clock stands still. A dialog that is already up gives 0.
    for (float t = 0; t < limit; t += kFrame) {
      if (!sdk.pending.empty()) return static_cast<float>(rt.clock().time - from);
      rt.Tick(kFrame);
    }
    return -1;
  }

  Runtime rt;
  ScriptedGameServices sdk;
  JGameServices* services = nullptr;
  int signedIn = 0;
};

TEST_F(GameServicesTest, PublishesItselfOnlyWhenTheHubActivatesIt) {
  {
    Runtime::BuildScope scope(rt);
    GameObject& o = rt.CreateObject("JGameServices");
    o.AddComponent<JGameServices>();
    o.SetActive(false);
  }
  EXPECT_EQ(JGameServices::instance, nullptr);
  // FindAll has to return inactive objects as well, or there would be no element 0 here.
  rt.FindAll("JGameServices")[0]->SetActive(true);
  EXPECT_NE(JGameServices::instance, nullptr);
}

TEST_F(GameServicesTest, TheFirstSignInConfiguresTheClientAndAsksOneGameSecondLater) {
  JGameServices& gs = Activate();
  // Drops what activation itself asked of the SDK, so the list below holds only the calls made by
  // SignIn.
  sdk.calls.clear();
  gs.SignIn();
  // The exact list also shows that the player has not been asked yet.
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"Initialize", "DebugLog on", "Activate"}));
  EXPECT_TRUE(sdk.config.requestEmail && sdk.config.requestServerAuthCode &&
              sdk.config.requestIdToken && !sdk.config.forceRefreshToken);
  // The wait is on the game clock: a paused game asks nobody.
  rt.clock().timeScale = 0;
  Run(3);
  EXPECT_TRUE(sdk.pending.empty());
  rt.clock().timeScale = 1;
  // The three paused seconds do not shorten the wait, so a full second is still to come. Two
  // frames of tolerance allow for the wait ending on a frame boundary.
  EXPECT_NEAR(UntilAsked(3), 1.0f, 2 * kFrame);
  // Taps while the first second ran or while the dialog is up ask no more.
  gs.SignIn();
  Run(2);
  EXPECT_EQ(sdk.Count("Authenticate interactive"), 1);
}

TEST_F(GameServicesTest, TapsDuringTheFirstSecondOpenOneDialog) {
  JGameServices& gs = Activate();
  gs.SignIn();
  Run(0.5f);
  gs.SignIn();
  gs.SignIn();
  EXPECT_TRUE(sdk.pending.empty()) << "a tap within the first second does not ask early";
  Run(2);
  EXPECT_EQ(sdk.Count("Authenticate interactive"), 1);
  sdk.Confirm();
  // Three taps lead to one dialog and also to a single callback.
  EXPECT_EQ(signedIn, 1);
}

struct SignInCase {
  // Used as the name of the test, so it may hold only letters, digits and underscores, and no two
  // cases may share one.
  const char* what;
  bool remembered;     // a sign-in this device keeps from an earlier run
  bool confirm;        // the player's answer to the dialog
  bool connected;      // IsConnected afterwards
  int callbacks;       // the facade's sign-in callback
  const char* logged;  // a line the Part quotes
};

class SignInTable : public GameServicesTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTable, TheAnswerDecidesTheConnectionAndTheCallback) {
  const SignInCase& c = GetParam();
  sdk.remembered = c.remembered;
  log::Capture log;
  JGameServices& gs = Activate();
  EXPECT_EQ(gs.IsConnected(), c.remembered) << "silent sign-in at activation";
  gs.SignIn();
  Run(1.1f);
  // A remembered player gets no dialog, so there is nothing to answer and `confirm` is not read.
  if (!c.remembered) {
    ASSERT_EQ(sdk.pending.size(), 1u);
    c.confirm ? sdk.Confirm() : sdk.Cancel();
  }
  EXPECT_EQ(gs.IsConnected(), c.connected);
  // For the remembered player the one callback comes from the tap: the silent sign-in at
  // activation connects without it, or the count would be 2.
  EXPECT_EQ(signedIn, c.callbacks);
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInTable,
    ::testing::Values(SignInCase{"confirmed", false, true, true, 1,
                                 "Authenticated, checking achievements"},
                      SignInCase{"cancelled", false, false, false, 0, "Failed to authenticate"},
                      // Remembered: connected from the start, and a tap still reaches the
                      // credit (the SDK answers at once without asking).
                      SignInCase{"remembered", true, false, true, 1, "Got 5 achievements"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameServicesTest, ACancelledSignInCanBeTriedAgainAtOnce) {
  JGameServices& gs = Activate();
  gs.SignIn();
  Run(1.1f);
  sdk.Cancel();
  // No frame runs between this tap and the check below, so the dialog has to open within the call
  // itself.
  gs.SignIn();  // no second wait: the client is configured
  ASSERT_EQ(sdk.pending.size(), 1u);
  sdk.Confirm();
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(sdk.Count("Initialize"), 1);
}

TEST_F(GameServicesTest, AnEmptyAchievementListIsLogged) {
  sdk.achievements.clear();
  // A remembered sign-in makes activation alone load the achievements, so no tap is needed. The
  // capture has to start before Activate() to see the line.
  sdk.remembered = true;
  log::Capture log;
  Activate();
  EXPECT_TRUE(log.Contains("Error: no achievements found"));
}

struct ReportCase {
  const char* what;
  bool signedIn;
  std::function<void(JGameServices&)> call;
  // The complete list of SDK calls expected, in order. An empty list means that nothing may get
  // through.
  std::vector<std::string> reported;
};

class ReportTable : public GameServicesTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTable, ReportsReachTheSdkOnlyWhileSignedInAndForKnownAchievements) {
  const ReportCase& c = GetParam();
  sdk.remembered = c.signedIn;
  JGameServices& gs = Activate();
  // Activation's own calls are dropped, so the comparison covers only what the case does.
  sdk.calls.clear();
  c.call(gs);
  EXPECT_EQ(sdk.calls, c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTable,
    ::testing::Values(
        ReportCase{"ScoreSignedOut", false, [](JGameServices& g) { g.SubmitScore(900); }, {}},
        ReportCase{"ScoreEachCallOnce",
                   true,
                   [](JGameServices& g) {
                     // The same score sent twice is reported twice; repeats are not filtered.
                     g.SubmitScore(900);
                     g.SubmitScore(900);
                   },
                   {"ReportScore 900 BOARD", "ReportScore 900 BOARD"}},
        ReportCase{"UnlockSignedOut", false, [](JGameServices& g) { g.UnlockAchivements(0); }, {}},
        ReportCase{"UnlockFull",
                   true,
                   [](JGameServices& g) { g.UnlockAchivements(2); },
                   {"ReportProgress A2 100"}},
        ReportCase{"UnlockOutOfRange",
                   true,
                   [](JGameServices& g) {
                     // One number below the range, the first one above it and one further out.
                     // None may reach the SDK or read outside the list.
                     g.UnlockAchivements(-1);
                     g.UnlockAchivements(5);
                     g.UnlockAchivements(7);
                   },
                   {}},
        ReportCase{"UnlockWithoutAnId", true, [](JGameServices& g) { g.UnlockAchivements(3); }, {}},
        ReportCase{"ScreensOpenEvenSignedOut",
                   false,
                   [](JGameServices& g) {
                     g.ShowLeaderBoard();
                     g.ShowAchivements();
                   },
                   {"ShowLeaderboardUI BOARD", "ShowAchievementsUI"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameServicesTest, WithoutAnSdkNothingBreaks) {
  {
    Runtime::BuildScope scope(rt);
    // The object is left active and no SDK is set, so the component starts up without one when the
    // scope closes.
    services = &rt.CreateObject("JGameServices").AddComponent<JGameServices>();
  }
  rt.Tick(kFrame);
  services->SignIn();
  // Runs past the one-second wait, so a delayed sign-in would also come due with no SDK there.
  Run(1.5f);
  services->SubmitScore(10);
  services->UnlockAchivements(1);
  services->ShowLeaderBoard();
  EXPECT_FALSE(services->IsConnected());
}

}  // namespace
}  // namespace ps
