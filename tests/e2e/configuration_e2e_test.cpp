// The ad configuration as a newcomer's run meets it: the real executable's
// splash fetches the record from the studio server on loopback, or, with
// nothing listening there, goes on with the packaged one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/run_game.h"
#include "tests/platform/http/studio_process.h"

namespace ps::e2e {
namespace {

const char* kSplash = "at 2 quit\n";

TEST(ConfigurationE2E, TheSplashTakesTheStudioRecordAndFallsBackWithoutTheServer) {
  test::StudioProcess studio;
  ASSERT_TRUE(studio.running()) << studio.failure();
  {
    StudioUrl url(studio.Url(""));
    GameRun run = RunGame(kSplash, "--scene Splash");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json* config = run.Find("config");
    ASSERT_NE(config, nullptr) << "no config line";
    EXPECT_EQ((*config)["source"], "server");
    EXPECT_EQ((*config)["sno"], 2) << "the studio's sample record";
    const nlohmann::json* http = run.Find("http", {{"method", "POST"}});
    ASSERT_NE(http, nullptr);
    EXPECT_EQ((*http)["status"], 200);
  }
  const std::string gone = studio.Url("");
  studio.Stop();
  StudioUrl url(gone);
  GameRun run = RunGame(kSplash, "--scene Splash");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const nlohmann::json* config = run.Find("config");
  ASSERT_NE(config, nullptr) << "no config line";
  EXPECT_EQ((*config)["source"], "default");
  EXPECT_EQ((*config)["sno"], 1) << "the packaged record";
  const nlohmann::json* http = run.Find("http", {{"method", "POST"}});
  ASSERT_NE(http, nullptr);
  EXPECT_EQ((*http)["status"], 0);
  EXPECT_TRUE(run.stderrText.empty()) << run.stderrText;
}

}  // namespace
}  // namespace ps::e2e
