// Where the 1280x720 reference canvas sits in a window of any size: scaled
// to fit and centred, with bars on the long side.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/ui.h"

namespace ps {

struct Letterbox {
  int x = 0, y = 0, width = 1280, height = 720;  // drawable pixels, y up from the bottom
  float scale = 1;                               // drawable pixels per canvas unit

  static Letterbox Fit(int drawableWidth, int drawableHeight) {
    Letterbox b;
    b.scale = std::min(drawableWidth / kReferenceCanvas.x, drawableHeight / kReferenceCanvas.y);
    b.width = static_cast<int>(std::lround(kReferenceCanvas.x * b.scale));
    b.height = static_cast<int>(std::lround(kReferenceCanvas.y * b.scale));
    b.x = (drawableWidth - b.width) / 2;
    b.y = (drawableHeight - b.height) / 2;
    return b;
  }

  // A window point (top-left origin, in window points) to canvas units (y
  // up); `pixelsPerPoint` is the drawable's size over the window's (2 on
  // a high-DPI screen). Points on the bars are clamped to the canvas edge.
  Vec2 ToCanvas(float windowX, float windowY, int drawableHeight, float pixelsPerPoint) const {
    float px = windowX * pixelsPerPoint, py = drawableHeight - windowY * pixelsPerPoint;
    Vec2 c{(px - x) / scale, (py - y) / scale};
    return {std::clamp(c.x, 0.0f, kReferenceCanvas.x), std::clamp(c.y, 0.0f, kReferenceCanvas.y)};
  }
};

}  // namespace ps
