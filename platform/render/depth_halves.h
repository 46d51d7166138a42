// Frames take the two halves of the depth range in turn, the upper one
// reversed (near at 1), so every depth a frame writes lies nearer than all
// the frame before left. When that frame gave every pixel of the viewport a
// depth (the ground and the sky between them cover it), the buffer need not
// be cleared: on Mesa's software renderer the clear is a tenth of a frame.
// A GPU clears for next to nothing and a tiled one may drop the buffer at
// the swap, so there every frame is cleared.
#pragma once

#include <epoxy/gl.h>

namespace ps::gl {

class DepthHalves {
 public:
  struct Frame {
    bool clear = true;                  // to 1, then drawn in the lower half
    float nearDepth = 0, farDepth = 1;  // for glDepthRange
    bool reversed = false;              // nearer is greater
    // `less` (GL_LESS or GL_LEQUAL) as this frame compares.
    GLenum Func(GLenum less) const;
  };

  explicit DepthHalves(bool enabled) : enabled_(enabled) {}

  // The coming frame's plan for a viewport of that place and size.
  Frame Begin(int x, int y, int width, int height);
  // After drawing: whether every pixel of the viewport got a depth.
  void End(bool coveredAll) { covered_ = coveredAll; }

 private:
  bool enabled_;
  bool covered_ = false;
  bool upperNext_ = false;
  int viewport_[4] = {0, 0, 0, 0};
};

}  // namespace ps::gl
