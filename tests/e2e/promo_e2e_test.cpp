// The promotions as a newcomer's run meets them: the real executable, its
// hub taking the configuration and the pictures from the studio server on
// loopback, or, with nothing listening there, going on without them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/run_game.h"
#include "tests/platform/http/studio_process.h"

namespace ps::e2e {
namespace {

// Through the splash and the sign-in page as a guest, the daily reward
// claimed, then MORE GAMES and the second game on it.
const char* kMoreGames = R"(at 4.3 click continueBtn
at 4.6 click guestBtn
at 5.3 click claimButton1
at 8 click moreGame_Menu
at 8.5 click moreGameIcon2
at 9 click closeBtn_MoreGames
at 9.5 quit
)";

std::vector<std::string> Opened(const GameRun& run) {
  std::vector<std::string> out;
  for (const auto* e : run.All("url")) out.push_back(e->at("address"));
  return out;
}

TEST(PromoE2E, MoreGamesShowsTheStudiosGamesAndTheirStorePages) {
  test::StudioProcess studio({}, PARKSHIFT_BINARY_DIR "/studio");
  ASSERT_TRUE(studio.running()) << studio.failure();
  StudioUrl url(studio.Url(""));
  GameRun run = RunGame(kMoreGames);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_NE(run.Find("promo", {{"page", "moreGames"}, {"shown", true}}), nullptr);
  // The sample record's second game.
  EXPECT_EQ(Opened(run), std::vector<std::string>{"market://details?id=com.parkshift.ferry"});
  EXPECT_NE(run.Find("picture", {{"url", studio.Url("/images/ferryb.jpg")}, {"ok", true}}),
            nullptr);
  // The big-ad game has no "BigAd" picture: its regular one came instead.
  EXPECT_NE(run.Find("picture", {{"url", studio.Url("/images/tractorBigAd.jpg")}, {"ok", false}}),
            nullptr);
  EXPECT_NE(run.Find("picture", {{"url", studio.Url("/images/tractor.jpg")}, {"ok", true}}),
            nullptr);
  EXPECT_TRUE(run.stderrText.find("warning") == std::string::npos) << run.stderrText;
}

TEST(PromoE2E, WithoutTheServerMoreGamesOpensTheDevelopersPage) {
  test::StudioProcess studio;
  ASSERT_TRUE(studio.running()) << studio.failure();
  const std::string gone = studio.Url("");
  studio.Stop();
  StudioUrl url(gone);
  GameRun run = RunGame(kMoreGames);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find("promo", {{"shown", true}}), nullptr) << "no page without its pictures";
  EXPECT_EQ(Opened(run), std::vector<std::string>{"https://parkshift.example/games"});
  EXPECT_EQ(run.Find("active", {{"name", "moreGamesPage"}}), nullptr);
  EXPECT_TRUE(run.stderrText.find("warning") == std::string::npos) << run.stderrText;
}

}  // namespace
}  // namespace ps::e2e
