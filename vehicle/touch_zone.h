// The drag of a touch zone in smoothed mode: the primary pointer anywhere
// on the screen, in pixels with y from the top; each frame the drag is the
// distance from a trailing point that closes half the gap.
#pragma once

#include "core/input.h"
#include "core/math.h"

namespace ps {

class TouchZone {
 public:
  static constexpr float kScreenHeight = 720;

  // Call once a frame; (0, 0) while the pointer is up.
  Vec2 Drag(const Input& input);

 private:
  Vec2 previous_{}, current_{};
  bool held_ = false;
};

}  // namespace ps
