// Where the sky still has to be drawn once an opaque ground plane covers
// part of the view. On a software renderer the sky's full-screen pass costs
// a depth test per pixel even where the ground hides it; drawing it only
// over the rest of the screen saves that.
#pragma once

#include <array>
#include <vector>

#include "core/math.h"

namespace ps::gl {

// A point in clip space, as the projection leaves it.
struct ClipPoint {
  float x = 0, y = 0, z = 0, w = 1;
};

// Triangles, in normalized device coordinates (-1..1), that cover every
// pixel of a `width` x `height` viewport outside the convex quad `corners`
// (in clip space, in order round its edge), and overlap its inside by at
// least `insetPixels` along each edge so rounding never opens a gap. The
// quad is cut at the near and far planes first. No quad in view: the whole
// screen as two triangles.
std::vector<Vec2> SkyOutside(const std::array<ClipPoint, 4>& corners, int width, int height,
                             float insetPixels = 1.5f);

}  // namespace ps::gl
