// One frame's drawing for the window: the depth plan, the clears, then the
// world and the UI into the canvas. Its users see no GL; the window's
// context must be current while it is made, used and destroyed.
#pragma once

#include <memory>
#include <string>

#include "core/letterbox.h"

namespace ps {

class FrameBreakdown;
class GlUiRenderer;
class GlWorldRenderer;
class Runtime;
namespace gl {
class DepthHalves;
}

class FrameRenderer {
 public:
  // Null with `error` set when a shader does not build.
  static std::unique_ptr<FrameRenderer> Create(bool gles, const std::string& regularFont,
                                               const std::string& boldFont, std::string* error);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws into `box` (the viewport already set to it) of a drawable of
  // that size.
  void Draw(Runtime& rt, const Letterbox& box, int drawableWidth, int drawableHeight);
  // What Draw tells the main camera about the view, for a frame not drawn.
  static void MatchAspect(Runtime& rt, const Letterbox& box);
  // Waits until everything sent is drawn, so timings count the drawing.
  static void Finish();
  // Draw marks its passes there while set; null stops it.
  void SetBreakdown(FrameBreakdown* breakdown);

 private:
  FrameRenderer();

  std::unique_ptr<GlWorldRenderer> world_;
  std::unique_ptr<GlUiRenderer> ui_;
  std::unique_ptr<gl::DepthHalves> depth_;
  FrameBreakdown* breakdown_ = nullptr;
};

}  // namespace ps
