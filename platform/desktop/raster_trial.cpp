/*
 * Times frames with the threads pinned and free in turns, then settles on one by comparing the
 * 90th percentiles.
 */
#include "platform/desktop/raster_trial.h"

#include <algorithm>

namespace ps::raster_threads {
namespace {

double P90(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() * 9 / 10];
}

}  // namespace

void PlacementTrial::Feed(double frameMs) {
  if (decided_) return;
  const int n = frames_++;
  if (n >= kWarmUp) (pinned_ ? pinnedMs_ : freeMs_).push_back(frameMs);
  const int next = frames_ - kWarmUp;  // the coming frame's place in the trial
  if (next < 0) return;
  if (next < kBlock * kBlocks) {
    // Counting from 0, frames 30-59 and 90-119 run pinned, 60-89 and 120-149 free; frame 149
    // brings the decision.
    pinned_ = (next / kBlock) % 2 == 0;
    return;
  }
  decided_ = true;
  pinnedP90_ = P90(pinnedMs_);
  freeP90_ = P90(freeMs_);
  pinned_ = pinnedP90_ < kMargin * freeP90_;
}

}  // namespace ps::raster_threads
