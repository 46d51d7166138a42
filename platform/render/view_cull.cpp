#include "platform/render/view_cull.h"

#include <algorithm>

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

float RadiusOnScreen(const Mat4& w, Vec3 eye, float pixelScale) {
  const float radius = 0.5f * std::max(Vec3{w.at(0, 0), w.at(1, 0), w.at(2, 0)}.Length(),
                                       Vec3{w.at(0, 2), w.at(1, 2), w.at(2, 2)}.Length());
  const float distance = (Vec3{w.at(0, 3), w.at(1, 3), w.at(2, 3)} - eye).Length() - radius;
  if (distance <= 1e-3f) return 1e9f;
  return radius / distance * pixelScale;
}

}  // namespace ps::gl
