/*
 * Charges the time between marks to passes: Begin sets the starting point, each Mark adds to its
 * pass and moves the point on, and End stores the totals.
 */
#include "platform/render/frame_breakdown.h"

#include <epoxy/gl.h>

namespace ps {

void FrameBreakdown::Begin(Clock::time_point start) {
  last_ = start;
  current_ = {};
}

void FrameBreakdown::Mark(Pass pass) {
  glFinish();
  const Clock::time_point now = Clock::now();
  current_[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
}

void FrameBreakdown::End() { frames_.push_back(current_); }

}  // namespace ps
