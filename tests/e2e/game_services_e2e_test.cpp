// Sign-in, the leaderboard and the achievements as a player meets them in
// the real executable: sign in on the sign-in page's dialog, park in level
// 1, go home, open the leaderboard and the achievements from the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/gamesvc/studio_games.h"
#include "platform/http/curl_http.h"
#include "tests/e2e/run_game.h"
#include "tests/platform/http/studio_process.h"
#include "tests/support/sign_in_and_park.h"

namespace ps::e2e {
namespace {

// Signed in and parked, then home and both screens from the settings.
const std::string kSignInParkAndLook =
    std::string(ps::testing::kSignInAndPark) + R"(at 23 key Space up
at 40 click homeBtn_Com
at 47 click settings_Menu
at 48 click leaderboardBtn
at 49 click gsLeaderboardClose
at 49.5 click achievementsBtn
at 50.5 quit
)";

// A later run: the splash goes straight to the menu, the player signed in
// without being asked.
const char* kLookAgain = R"(at 5 click settings_Menu
at 6 click leaderboardBtn
at 7 quit
)";

// The drive is timed to the frame: no ad may stop the game on the way.
const std::string kNoAds = "--ad-profile '" PARKSHIFT_SOURCE_DIR "/content/ads/never_fills.json' ";

const nlohmann::json* Gamesvc(const GameRun& run, const char* op) {
  return run.Find("gamesvc", {{"op", op}});
}

void ExpectScoreOnTheLeaderboard(const GameRun& run, int score) {
  const nlohmann::json* board = Gamesvc(run, "leaderboard");
  ASSERT_NE(board, nullptr) << "the leaderboard screen never filled";
  bool mine = false;
  for (const auto& row : (*board)["rows"])
    mine |= row["name"] == "E2E Driver" && row["score"] == score && row["you"] == true;
  EXPECT_TRUE(mine) << board->dump();
}

int PlayedScore(const GameRun& run) {
  const nlohmann::json* done = run.Find("level", {{"state", "complete"}});
  EXPECT_NE(done, nullptr) << "level 1 was not completed";
  return done ? (*done)["score"].get<int>() : -1;
}

TEST(GameServicesE2E, SignInParkAndSeeTheScoreAndTheAchievementOnTheStudioServer) {
  test::StudioProcess studio;
  ASSERT_TRUE(studio.running()) << studio.failure();
  StudioUrl url(studio.Url(""));
  GameRun run = RunGame(kSignInParkAndLook, kNoAds + "--player-name 'E2E Driver'");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  EXPECT_NE(run.Find("gamesvc", {{"op", "signin"}, {"result", "confirmed"}}), nullptr);
  EXPECT_NE(run.Find("pref", {{"key", "Coins"}, {"value", 250}}), nullptr) << "the sign-in credit";
  const int score = PlayedScore(run);
  EXPECT_EQ(run.All("gamesvc", {{"op", "score"}}).size(), 1u);
  EXPECT_NE(run.Find("gamesvc", {{"op", "score"}, {"score", score}, {"store", "server"}}), nullptr);
  EXPECT_NE(
      run.Find("gamesvc", {{"op", "unlock"}, {"id", "TEST_ACHIEVEMENT_1"}, {"store", "server"}}),
      nullptr)
      << "level 1 unlocks achievement 1";
  ExpectScoreOnTheLeaderboard(run, score);
  const nlohmann::json* list = Gamesvc(run, "achievements");
  ASSERT_NE(list, nullptr) << "the achievements screen never filled";
  ASSERT_EQ((*list)["rows"].size(), 5u);
  for (const auto& row : (*list)["rows"])
    EXPECT_EQ(row["unlocked"], row["id"] == "TEST_ACHIEVEMENT_1") << row.dump();

  // The server keeps it for everyone who asks.
  CurlHttp http;
  gamesvc::StudioGames games{studio.Url("/games"), "parkshiftstudio"};
  HttpRequestPtr top = games.TopScores(http, "TEST_LEADERBOARD00", "");
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!top->done() && std::chrono::steady_clock::now() < guard) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto rows = gamesvc::ReadTopScores(top->body());
  ASSERT_TRUE(rows && rows->size() == 1) << top->body();
  EXPECT_EQ((*rows)[0].playerName, "E2E Driver");
  EXPECT_EQ((*rows)[0].score, score);
}

TEST(GameServicesE2E, WithTheServerDownTheScoreIsKeptHereAndANewRunShowsIt) {
  test::StudioProcess studio;
  ASSERT_TRUE(studio.running()) << studio.failure();
  StudioUrl url(studio.Url(""));
  studio.Stop();
  const std::string prefs = TempDir() + "/prefs.sqlite3";
  GameRun first = RunGame(kSignInParkAndLook, kNoAds + "--player-name 'E2E Driver'", prefs);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  const int score = PlayedScore(first);
  EXPECT_NE(first.Find("gamesvc", {{"op", "score"}, {"score", score}, {"store", "local"}}),
            nullptr);
  ExpectScoreOnTheLeaderboard(first, score);

  GameRun later = RunGame(kLookAgain, kNoAds, prefs);
  ASSERT_EQ(later.exitCode, 0) << later.stderrText;
  EXPECT_NE(later.Find("gamesvc", {{"op", "signin"}, {"result", "remembered"}}), nullptr);
  EXPECT_EQ(later.Find("gamesvc", {{"op", "signin"}, {"result", "asked"}}), nullptr);
  EXPECT_EQ(later.All("pref", {{"key", "Coins"}}).size(), 0u) << "no second credit";
  ExpectScoreOnTheLeaderboard(later, score);
}

}  // namespace
}  // namespace ps::e2e
