#include "platform/render/frame_renderer.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "platform/render/depth_halves.h"
#include "platform/render/gl_ui_renderer.h"
#include "platform/render/gl_world_renderer.h"

namespace ps {
namespace {

float Aspect(const Letterbox& box) {
  return static_cast<float>(box.width) / static_cast<float>(box.height);
}

}  // namespace

FrameRenderer::FrameRenderer()
    : world_(std::make_unique<GlWorldRenderer>()),
      ui_(std::make_unique<GlUiRenderer>()),
      depth_(std::make_unique<gl::DepthHalves>(false)) {}

FrameRenderer::~FrameRenderer() = default;

std::unique_ptr<FrameRenderer> FrameRenderer::Create(bool gles, const std::string& regularFont,
                                                     const std::string& boldFont,
                                                     std::string* error) {
  std::unique_ptr<FrameRenderer> f(new FrameRenderer());
  if (!f->world_->Init(gles, error) || !f->ui_->Init(gles, regularFont, boldFont, error))
    return nullptr;
  // Not clearing depth pays on a software renderer only (see
  // depth_halves.h); PARKSHIFT_CLEAR_DEPTH=1 clears it anyway, to compare.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view name = renderer ? renderer : "";
  const char* clear = std::getenv("PARKSHIFT_CLEAR_DEPTH");
  const bool software = name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos;
  *f->depth_ = gl::DepthHalves(software && !(clear && std::string_view(clear) == "1"));
  return f;
}

void FrameRenderer::Draw(Runtime& rt, const Letterbox& box, int drawableWidth, int drawableHeight) {
  // The world fills the canvas (its sky, or its own clear without a
  // camera), so colour is cleared only when there are bars beside it: on a
  // software renderer a full-screen clear is a noticeable share of a frame.
  const bool bars = box.width != drawableWidth || box.height != drawableHeight;
  const gl::DepthHalves::Frame depth = depth_->Begin(box.x, box.y, box.width, box.height);
  glClearColor(0, 0, 0, 1);
  // The stencil is cleared with the depth though unused: the two share
  // their words, and clearing one alone is a masked write of every pixel.
  const GLbitfield clear = (depth.clear ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0) |
                           (bars ? GL_COLOR_BUFFER_BIT : 0);
  if (clear) glClear(clear);
  depth_->End(world_->Draw(rt, Aspect(box), depth, breakdown_));
  ui_->Draw(rt, box, drawableHeight);
  MarkPass(breakdown_, FrameBreakdown::kUi);
}

void FrameRenderer::MatchAspect(Runtime& rt, const Letterbox& box) {
  GlWorldRenderer::MatchAspect(rt, Aspect(box));
}

void FrameRenderer::Finish() { glFinish(); }

void FrameRenderer::SetBreakdown(FrameBreakdown* breakdown) { breakdown_ = breakdown; }

}  // namespace ps
