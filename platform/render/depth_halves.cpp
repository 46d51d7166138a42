#include "platform/render/depth_halves.h"

namespace ps::gl {
namespace {

// Where the lower half ends: short of the middle by some 160 steps of a
// 24-bit buffer, so the lower half's far plane stays nearer than the upper
// half's.
constexpr float kLowerFar = 0.49999f;

}  // namespace

GLenum DepthHalves::Frame::Func(GLenum less) const {
  if (!reversed) return less;
  return less == GL_LEQUAL ? GL_GEQUAL : GL_GREATER;
}

DepthHalves::Frame DepthHalves::Begin(int x, int y, int width, int height) {
  const int viewport[4] = {x, y, width, height};
  bool same = true;
  for (int i = 0; i < 4; ++i) {
    same = same && viewport_[i] == viewport[i];
    viewport_[i] = viewport[i];
  }
  Frame f;
  if (!enabled_) return f;
  // A frame that left pixels without a depth of its own leaves older ones
  // there, which may lie in the half coming next.
  f.clear = !covered_ || !same;
  covered_ = false;
  if (f.clear) upperNext_ = false;
  if (upperNext_) {
    f.nearDepth = 1, f.farDepth = 0.5f, f.reversed = true;
  } else {
    f.nearDepth = 0, f.farDepth = kLowerFar;
  }
  upperNext_ = !upperNext_;
  return f;
}

}  // namespace ps::gl
