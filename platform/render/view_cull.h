// What the view makes of a mesh: whether it can be skipped (every corner of
// its unit cube lies beyond one and the same plane of the view;
// conservative: a mesh it keeps may still be out of sight, but one it skips
// never shows), and how large a round one looks.
#pragma once

#include "platform/render/mat4.h"

namespace ps::gl {

// `toClip` takes the mesh's own space (the unit cube, -0.5..0.5) to clip space.
bool OutsideView(const Mat4& toClip);

// The radius in pixels, at its nearest to `eye`, of a round shape (a
// cylinder or disc, round in its own x and z) placed by `world`, where a
// length at unit distance spans `pixelScale` pixels; huge when the eye is
// within its radius.
float RadiusOnScreen(const Mat4& world, Vec3 eye, float pixelScale);

}  // namespace ps::gl
