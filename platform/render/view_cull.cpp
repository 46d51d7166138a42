#include "platform/render/view_cull.h"

namespace ps::gl {

bool OutsideView(const Mat4& toClip) {
  // One bit a clip plane (left, right, bottom, top, near, far) for each
  // corner outside it; out of view when some bit is set for all eight.
  unsigned all = 0x3f;
  for (int i = 0; i < 8; ++i) {
    const auto c = toClip.TransformHomogeneous(
        {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    unsigned out = 0;
    if (c[0] < -c[3]) out |= 1;
    if (c[0] > c[3]) out |= 2;
    if (c[1] < -c[3]) out |= 4;
    if (c[1] > c[3]) out |= 8;
    if (c[2] < -c[3]) out |= 16;
    if (c[2] > c[3]) out |= 32;
    all &= out;
    if (!all) return false;
  }
  return true;
}

}  // namespace ps::gl
