// The desktop game services as the player meets them: the sign-in dialog
// in the game, the leaderboard and achievements screens, and where the
// scores go: the studio server on loopback when it answers, this
// computer's progress store when it does not.
#include "platform/gamesvc/desktop_game_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "platform/gamesvc/studio_games.h"
#include "platform/http/curl_http.h"
#include "tests/platform/http/studio_process.h"

namespace ps {
namespace {

using test::StudioProcess;

constexpr const char* kBoard = "TEST_LEADERBOARD00";

// Makes achievements TEST_ACHIEVEMENT_0 to _4 with titles to match. The tests count on these five:
// row 4 is the last on the screen and the summary reads "1 of 5 unlocked".
DesktopGameServicesSettings Settings(const std::string& server) {
  DesktopGameServicesSettings s;
  s.serverUrl = server;
  s.appId = "parkshiftstudio";
  s.playerName = "Tess T";
  for (int i = 0; i < 5; ++i)
    s.achievements.push_back(
        {"TEST_ACHIEVEMENT_" + std::to_string(i), "Title " + std::to_string(i)});
  return s;
}

class DesktopGameServicesTest : public ::testing::Test {
 protected:
  // Both members are built before this body runs, so the runtime gets a pointer to a finished
  // client.
  DesktopGameServicesTest() { rt.SetHttp(&http); }

  // Frames until `done` holds (the server answers in real time).
  void RunUntil(const std::function<bool()>& done) {
    // The guard ends the loop after 10 real seconds without failing the test; the check after the
    // call has to notice. Each turn moves game time on by 1/60 s but sleeps for only about a
    // millisecond, so game time can run ahead of real time.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < guard) {
      rt.Tick(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rt.Tick(1.0f / 60);
  }
  // Null stands for missing, inactive or already destroyed alike, so a test can check that a
  // screen has gone without caring how it went.
  GameObject* Active(const std::string& name) {
    GameObject* o = rt.Find(name);
    return o && o->activeInHierarchy() && !o->destroyed() ? o : nullptr;
  }
  // False when the object is not showing, has no Button, or the button itself turns the click
  // down.
  bool Click(const std::string& name) {
    GameObject* o = Active(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  std::string TextOf(const std::string& name) {
    GameObject* o = Active(name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // Signs in through the dialog and waits for nothing else.
  void SignIn(DesktopGameServices& gs) {
    // The callback has to run inside Click, since no frame is ticked before `ok` is checked. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    bool ok = false;
    gs.Authenticate(true, [&](bool success) { ok = success; });
    ASSERT_TRUE(Click("gsSignInConfirm"));
    ASSERT_TRUE(ok);
  }

  CurlHttp http;  // outlives the runtime
  Runtime rt;
};

TEST_F(DesktopGameServicesTest, TheDialogAsksWithTheNameAndARunLaterSignsInWithoutAsking) {
  {
    DesktopGameServices gs(rt, Settings(""));
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    gs.Authenticate(false, record);  // nobody signed in on this computer yet
    EXPECT_EQ(Active("gsSignInDialog"), nullptr);
    gs.Authenticate(true, record);
    ASSERT_NE(Active("gsSignInDialog"), nullptr);
    EXPECT_EQ(TextOf("gsPlayerName"), "Tess T");
    gs.Authenticate(true, record);  // a second question while one is open: refused
    ASSERT_TRUE(Click("gsSignInCancel"));
    // A frame passes between the click and the check that the dialog is gone.
    Run(1);
    EXPECT_EQ(Active("gsSignInDialog"), nullptr);
    EXPECT_FALSE(gs.IsAuthenticated());
    gs.Authenticate(true, record);
    ASSERT_TRUE(Click("gsSignInConfirm"));
    Run(1);
    // One answer for each of the four calls: the silent try, the question refused while another
    // was open, the cancelled one and the confirmed one. A callback dropped or called twice would
    // change the length.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(gs.IsAuthenticated());
    EXPECT_EQ(Active("gsSignInDialog"), nullptr);
  }
  // The first service was destroyed with its scope, so this one must learn of the sign-in from
  // something that outlives it. It asks with false, which must not open the dialog.
  DesktopGameServices later(rt, Settings(""));
  bool ok = false;
  later.Authenticate(false, [&](bool success) { ok = success; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(later.playerName(), "Tess T");
  EXPECT_EQ(Active("gsSignInDialog"), nullptr);
}

TEST_F(DesktopGameServicesTest, TheLeaderboardScreenShowsTheServersListWithThePlayersRowMarked) {
  StudioProcess server;
  ASSERT_TRUE(server.running()) << server.failure();
  // Another player is ahead.
  gamesvc::StudioGames games{server.Url("/games"), "parkshiftstudio"};
  // Sent straight to the server under another player id, and waited for, so that Ana's 9000 is
  // stored before the screen asks for the list.
  HttpRequestPtr other = games.SubmitScore(http, kBoard, "0123456789abcdef01234567", "Ana", 9000);
  RunUntil([&] { return other->done(); });
  ASSERT_TRUE(other->succeeded()) << other->error();

  DesktopGameServices gs(rt, Settings(server.Url("/games")));
  SignIn(gs);
  int reported = 0;
  // A success adds 1 and a failure 100, so a sum of exactly 1 means one call that succeeded. Two
  // successes before the check would give 2.
  gs.ReportScore(4500, kBoard, [&](bool ok) { reported += ok ? 1 : 100; });
  RunUntil([&] { return reported != 0; });
  EXPECT_EQ(reported, 1);

  gs.ShowLeaderboardUI(kBoard);
  // Read before any frame is ticked: the screen opens at once and the rows come later.
  EXPECT_EQ(TextOf("gsLeaderboardStatus"), "LOADING...");
  // Row 2 is the last one expected, with Ana's 9000 first and the player's 4500 second. Row 3 is
  // checked below to be absent.
  RunUntil([&] { return Active("gsScoreRow2") != nullptr; });
  EXPECT_EQ(TextOf("gsScoreName1"), "Ana");
  EXPECT_EQ(TextOf("gsScoreValue1"), "9000");
  EXPECT_EQ(TextOf("gsScoreRank2"), "2");
  EXPECT_EQ(TextOf("gsScoreName2"), "Tess T (you)");
  EXPECT_EQ(TextOf("gsScoreValue2"), "4500");
  EXPECT_EQ(Active("gsScoreRow3"), nullptr);
  const Color mine = Active("gsScoreRow2")->GetComponent<Image>()->color;
  const Color theirs = Active("gsScoreRow1")->GetComponent<Image>()->color;
  // One differing channel of red, green and blue is enough; a difference in alpha alone would not
  // count.
  EXPECT_FALSE(mine.r == theirs.r && mine.g == theirs.g && mine.b == theirs.b)
      << "the player's own row stands out";
  EXPECT_EQ(TextOf("gsLeaderboardStatus"), "The studio's leaderboard.");
  ASSERT_TRUE(Click("gsLeaderboardClose"));
  Run(1);
  EXPECT_EQ(Active("gsLeaderboard"), nullptr);
}

TEST_F(DesktopGameServicesTest, WithTheServerDownScoresAndUnlocksAreKeptHereAndShownFromHere) {
  // Started only to get a real address and then stopped, so that nothing answers there.
  StudioProcess server;
  ASSERT_TRUE(server.running()) << server.failure();
  const std::string url = server.Url("/games");
  server.Stop();
  // In place before the service exists, so that the lines it logs from the start are counted
  // below.
  log::Capture log;
  DesktopGameServices gs(rt, Settings(url));
  SignIn(gs);
  std::vector<bool> results;
  gs.ReportScore(4500, kBoard, [&](bool ok) { results.push_back(ok); });
  gs.ReportProgress("TEST_ACHIEVEMENT_1", 100, [&](bool ok) { results.push_back(ok); });
  RunUntil([&] { return results.size() == 2; });
  // The callbacks report what the server did, not whether the record was kept: both say false, yet
  // the screens below show the score and the unlock.
  EXPECT_EQ(results, (std::vector<bool>{false, false})) << "the server did not take them";

  gs.ShowLeaderboardUI(kBoard);
  RunUntil([&] { return Active("gsScoreRow1") != nullptr; });
  EXPECT_EQ(TextOf("gsScoreName1"), "Tess T (you)");
  EXPECT_EQ(TextOf("gsScoreValue1"), "4500");
  EXPECT_EQ(TextOf("gsLeaderboardStatus"), "Scores kept on this computer.");

  gs.ShowAchievementsUI();  // replaces the leaderboard
  // Rows count from 0, so row 4 is the fifth and last achievement.
  RunUntil([&] { return Active("gsAchievementRow4") != nullptr; });
  Run(1);
  EXPECT_EQ(Active("gsLeaderboard"), nullptr);
  EXPECT_EQ(TextOf("gsAchievementTitle1"), "Title 1");
  EXPECT_EQ(TextOf("gsAchievementState1"), "UNLOCKED");
  EXPECT_EQ(TextOf("gsAchievementState0"), "LOCKED");
  EXPECT_EQ(TextOf("gsAchievementsStatus"), "1 of 5 unlocked");
  int offline = 0;
  // Each matching line adds 1. Two failed reports and two screens may leave only one such line
  // between them.
  for (const std::string& line : log.lines())
    offline += line.find("did not answer") != std::string::npos;
  EXPECT_EQ(offline, 1) << "said once";
}

TEST_F(DesktopGameServicesTest, SignedOutNothingIsKeptAndTheScreensSaySo) {
  DesktopGameServices gs(rt, Settings(""));
  // Starts as true so that the first check passes only if the callback has already run with false.
  bool ok = true;
  gs.ReportScore(100, kBoard, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  gs.ReportProgress("TEST_ACHIEVEMENT_1", 100, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  gs.ShowLeaderboardUI(kBoard);
  Run(1);
  EXPECT_EQ(TextOf("gsLeaderboardStatus"), "No scores yet. Sign in to put your scores here.");
  EXPECT_EQ(rt.prefs().GetString("GameServicesScores"), "");
}

}  // namespace
}  // namespace ps
