// Whether a mesh can be skipped: every corner of its unit cube lies beyond
// one and the same plane of the view. Conservative: a mesh it keeps may
// still be out of sight, but one it skips never shows.
#pragma once

#include "platform/render/mat4.h"

namespace ps::gl {

// `toClip` takes the mesh's own space (the unit cube, -0.5..0.5) to clip space.
bool OutsideView(const Mat4& toClip);

}  // namespace ps::gl
