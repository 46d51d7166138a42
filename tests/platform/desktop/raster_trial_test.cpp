#include "platform/desktop/raster_trial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps::raster_threads {
namespace {

using Trial = PlacementTrial;

// Frames drawn as the trial places them, each as long as `ms` says for its
// placement; returns the placement asked for each frame, "p" or "f".
std::string Draw(Trial& trial, int frames, double pinnedMs, double freeMs) {
  std::string asked;
  for (int i = 0; i < frames; ++i) {
    const bool pinned = trial.pinned();
    asked += pinned ? 'p' : 'f';
    // A slow frame in ten, so the 90th percentile is not the common one.
    const double slow = i % 10 == 0 ? 3 : 1;
    trial.Feed((pinned ? pinnedMs : freeMs) * slow);
  }
  return asked;
}

TEST(RasterPlacementTrial, WarmsUpFreeThenTriesBothInTurnsThenSettles) {
  Trial trial;
  const int trialFrames = Trial::kWarmUp + Trial::kBlock * Trial::kBlocks;
  const std::string asked = Draw(trial, trialFrames + 5, 4, 8);
  std::string want(Trial::kWarmUp, 'f');
  for (int b = 0; b < Trial::kBlocks; ++b) want += std::string(Trial::kBlock, b % 2 ? 'f' : 'p');
  want += std::string(5, 'p');  // pinned was the faster
  EXPECT_EQ(asked, want);
  EXPECT_TRUE(trial.decided());
}

TEST(RasterPlacementTrial, PinsOnlyWhenThatIsClearlyFaster) {
  struct Case {
    const char* what;
    double pinnedMs, freeMs;
    bool pinned;
  };
  const Case cases[] = {
      {"pinned twice as fast", 4, 8, true},
      {"free twice as fast", 8, 4, false},
      {"the same", 5, 5, false},
      {"pinned faster by less than the margin", 4.9, 5, false},
      {"pinned faster by more than the margin", 4.5, 5, true},
  };
  for (const Case& c : cases) {
    Trial trial;
    Draw(trial, Trial::kWarmUp + Trial::kBlock * Trial::kBlocks, c.pinnedMs, c.freeMs);
    ASSERT_TRUE(trial.decided()) << c.what;
    EXPECT_EQ(trial.pinned(), c.pinned) << c.what;
    EXPECT_DOUBLE_EQ(trial.pinnedP90(), c.pinnedMs * 3) << c.what;
    EXPECT_DOUBLE_EQ(trial.freeP90(), c.freeMs * 3) << c.what;
    // Settled: later frames, however slow, change nothing.
    Draw(trial, 100, c.pinned ? 50 : 1, c.pinned ? 1 : 50);
    EXPECT_EQ(trial.pinned(), c.pinned) << c.what;
  }
}

}  // namespace
}  // namespace ps::raster_threads
