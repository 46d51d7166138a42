// Whether to pin the software renderer's threads is measured, not assumed
// from the number of CPUs: on CPUs of their own, pinned threads are spared
// the scheduler doubling two of them up for a whole frame, but where other
// programs share those CPUs a pinned thread waits behind them, and the
// frame waits for its last thread. Measured on a busy 15-CPU machine,
// pinning doubled the p99 frame on all CPUs and was a toss-up on two.
//
// The trial times the frames after a warm-up in blocks, pinned and not in
// turns, and keeps the placement whose slow frames (90th percentile) are
// the faster by a clear margin; otherwise the scheduler's.
#pragma once

#include <vector>

namespace ps::raster_threads {

class PlacementTrial {
 public:
  static constexpr int kWarmUp = 30;  // the first frames compile shaders
  static constexpr int kBlock = 30;
  static constexpr int kBlocks = 4;        // pinned, free, pinned, free
  static constexpr double kMargin = 0.95;  // pinned must be 5% faster

  // Whether the threads are to be pinned for the coming frame.
  bool pinned() const { return pinned_; }
  bool decided() const { return decided_; }
  // The 90th percentiles the choice was made on; 0 until decided.
  double pinnedP90() const { return pinnedP90_; }
  double freeP90() const { return freeP90_; }
  // A finished frame's time, under the placement pinned() gave for it.
  void Feed(double frameMs);

 private:
  int frames_ = 0;
  bool pinned_ = false, decided_ = false;
  double pinnedP90_ = 0, freeP90_ = 0;
  std::vector<double> pinnedMs_, freeMs_;
};

}  // namespace ps::raster_threads
