/*
 * Checks the ad facade from its callers' side: how long a timed request waits before the networks
 * are asked, what a reward request does when no network can serve it, and that forwards return
 * quietly without a target. The hub records the asks in h.shows, and running the game clock lets
 * delayed ones come due. Tests that need a controller call Configured first; the others place a
 * bare facade on an object.
 */
#include "ads/j_all_calls.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "data/scene_links.h"
#include "tests/ads/ad_test_hub.h"

namespace ps {
namespace {

using testing::AdTestHub;
using testing::PageWith;
using testing::Record;

// Stands in for the menu scene: it links itself in Awake and counts video callbacks, while its
// other answers do nothing.
class CountingMenu : public Component, public MenuLink {
 public:
  void Awake() override { Link(this); }
  void OnCallBackVideo() override { ++videos; }
  void OnShop() override {}
  void OnWatchToGetCoins() override {}
  void OnClaimDailyReward() override {}
  int GetNVideoCount() override { return 0; }
  std::string GetUpgradeType() override { return "Vehicle"; }
  void UnlockUpgradeByVideo() override {}
  void CallBackOnYouTubeSubscripe() override {}
  void OnCallBackSignWithGoogle() override {}
  int videos = 0;
};

// The game-clock second at which each "loading" show reached the networks:
// that page shows at every request, so each timed request leaves one.
std::vector<double> ShowTimes(AdTestHub& h) {
  std::vector<double> out;
  // Only one network is counted, since a request may ask several, and the default for a missing
  // page keeps shows without one out.
  for (const auto& s : h.shows)
    if (s.value("page", "") == "loading" && s["network"] == "admob") out.push_back(s["t"]);
  return out;
}

TEST(AllCallsTest, ShowAdAtAsksThePageOnceAfterARandomWaitInItsRange) {
  struct Case {
    float min, max;
  };
  for (const Case& c : {Case{0.45f, 0.85f}, Case{1, 1}, Case{0, 0}, Case{2, 3.5f}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    AdTestHub h;
    h.Configured(Record(PageWith("menu", "0")));
    std::vector<double> asked;
    for (int i = 0; i < 12; ++i) {
      h.shows.clear();
      // A seed per round gives twelve draws that repeat from run to run.
      random::Seed(i);
      const double start = h.game.rt().clock().unscaledTime;
      JAllCalls::instance->ShowAdAt("loading", c.min, c.max);
      h.game.Run(c.max + 1);
      std::vector<double> times = ShowTimes(h);
      ASSERT_EQ(times.size(), 1u) << "one request, one ask";
      asked.push_back(times[0] - start);
    }
    for (double t : asked) {
      EXPECT_GE(t, c.min - 1e-6);
      // The upper bound allows one frame more, as a wait ending between frames is noticed at the
      // next one: for 2..3.5 that is 3.5 plus kFrame.
      EXPECT_LE(t, c.max + testing::TestGame::kFrame + 1e-6);
    }
    // Only 0.45..0.85 and 2..3.5 are wide enough to test for spread; 1..1 and 0..0 have one
    // possible wait.
    if (c.max - c.min > 0.2f) {
      auto [lo, hi] = std::minmax_element(asked.begin(), asked.end());
      EXPECT_GT(*hi - *lo, 0.1) << "the wait is drawn, not fixed";
    }
  }
}

TEST(AllCallsTest, ShowAdAtWithoutAControllerDoesNothing) {
  AdTestHub h;
  GameObject& root = h.game.rt().CreateObject("facade");
  auto& calls = root.AddComponent<JAllCalls>();
  calls.ShowAdAt("loading", 0, 0.2f);
  // Longer than the 0.2 s maximum, so a request that was merely waiting would have shown by now.
  h.game.Run(1);
  EXPECT_TRUE(h.shows.empty());
}

TEST(AllCallsTest, RewardRequestsReachTheAbsentNetworksAndCallNobodyBack) {
  for (const char* rewarded : {"Yes", "No"}) {
    SCOPED_TRACE(rewarded);
    AdTestHub h;
    h.Configured(Record(PageWith("menu", "0"), "60|video:45", "Yes", rewarded));
    // Without a linked menu a count of zero would prove nothing about callbacks.
    auto& menu = h.game.rt().CreateObject("menu").AddComponent<CountingMenu>();
    JAllCalls::instance->GiveRewards();
    JAllCalls::instance->ShowRewardedAdGoolge();
    h.game.Run(1);
    EXPECT_EQ(menu.videos, 0);
    if (rewarded == std::string("Yes")) {
      ASSERT_EQ(h.shows.size(), 2u);
      EXPECT_EQ(h.shows[0]["network"], "video");
      EXPECT_EQ(h.shows[0]["kind"], "rewardedVideo");
      EXPECT_EQ(h.shows[1]["network"], "admob");
      for (const auto& s : h.shows) EXPECT_EQ(s["shown"], false);
    } else {
      EXPECT_TRUE(h.shows.empty()) << "the switch ends the request";
    }
  }
}

TEST(AllCallsTest, ForwardsAreSkippedWithoutTheirTargets) {
  AdTestHub h;
  auto& calls = h.game.rt().CreateObject("facade").AddComponent<JAllCalls>();
  // None of these has its service here: each must return quietly.
  calls.ShowBanner();
  calls.HideBanner();
  calls.ShowLoadingAds();
  calls.ShowDirectAds();
  calls.GiveRewards();
  calls.ShowRewardedAdGoolge();
  calls.ShowCSmallBanner();
  calls.ShowBigAd();
  calls.ShowMoreGames();
  calls.ShowExitPage();
  calls.ShowExitPage2();
  calls.ShowFreeCredit();
  calls.HideAll();
  calls.SignInGoogle();
  calls.SignOutGoogle();
  calls.SubmitScore(5);
  calls.UnlockAchivments(1);
  calls.ResetAllAchivements();
  calls.SetGPlus(1, 2);
  calls.Share();
  calls.OnWhatsAppShare();
  calls.ToastMessage("x");
  // The flag is static, so it can be raised with no controller about; the answer must still be
  // false.
  JAdController::IsAdsdisable = true;
  EXPECT_FALSE(calls.IsAdsDisable()) << "no controller: ads are not said to be off";
  EXPECT_FALSE(calls.IsConnectedWithGoogle());
  EXPECT_FALSE(calls.IsConnectedWithFacebook());
  EXPECT_TRUE(calls.GetFbProfileImage().empty());
  EXPECT_TRUE(h.shows.empty());
}

}  // namespace
}  // namespace ps
