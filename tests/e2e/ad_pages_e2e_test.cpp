// The ad pages in the real executable, put up by the script's `adpage` and
// tapped by name, as the trace shows them.
#include <gtest/gtest.h>

#include "tests/e2e/run_game.h"

namespace ps::e2e {
namespace {

double TimeOf(const nlohmann::json* e) { return e ? e->at("t").get<double>() : -1; }

TEST(AdPagesE2E, ScriptedPagesCloseAsTappedAndTheBackKeyStaysOnThem) {
  GameRun run = RunGame(R"(at 1 adpage rewarded 3
at 2 key Escape
at 3 adpage video 2
at 4 click adCloseBtn
at 5.5 click adCloseBtn
at 6 adpage banner
at 6 adpage nobanner
at 7 quit
)",
                        "--scene InGame --level 1");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto pages = run.All("adpage");
  std::vector<std::string> seen;
  for (const auto* e : pages)
    seen.push_back(e->at("kind").get<std::string>() + " " + e->at("state").get<std::string>());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"rewardedVideo open", "rewardedVideo closed",
                                      "interstitialVideo open", "interstitialVideo completed",
                                      "interstitialVideo closed", "banner open", "banner closed"}));
  // The back key skipped the rewarded video: no reward, and no pause page below.
  EXPECT_EQ(pages.at(1)->at("completed"), false);
  EXPECT_NEAR(TimeOf(pages.at(1)), 2, 0.05);
  EXPECT_EQ(run.Find("active", {{"name", "pausePanel"}, {"value", true}}), nullptr);
  // The video's close came only once it had run: the tap at 4 s found nothing.
  EXPECT_NE(run.Find("log", {{"msg", "script: no active button adCloseBtn"}}), nullptr);
  EXPECT_NEAR(TimeOf(pages.at(3)), 5, 0.05);
  EXPECT_EQ(pages.at(4)->at("completed"), true);
  EXPECT_EQ(pages.at(0)->at("unit"), "debug-rewarded");
}

}  // namespace
}  // namespace ps::e2e
