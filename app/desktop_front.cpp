#include "app/desktop_front.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <thread>

#include "app/process_start.h"
#include "core/log.h"
#include "core/runtime.h"
#include "platform/audio_mirror.h"
#include "platform/audio_start.h"
#include "platform/desktop_window.h"
#include "platform/gl_ui_renderer.h"
#include "platform/gl_world_renderer.h"
#include "platform/input_bindings.h"
#include "platform/png_file.h"
#include "platform/sdl_audio.h"

namespace ps::app {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr float kMaxStep = 0.1f;  // the runtime caps a frame there too
constexpr double kTimeSlack = 1e-6;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(std::ceil(p * v.size())) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

DesktopFront::DesktopFront(const Options& options, std::ostream& out)
    : options_(options), out_(out) {
  const ProcessStartTime start = ProcessStart();
  processStart_ = start.at;
  startFromKernel_ = start.fromKernel;
  fixedStep_ = !options_.screenshotPath.empty() || options_.benchFrames.has_value();
}

DesktopFront::~DesktopFront() {
  // GL objects go before their context.
  ui_.reset();
  world_.reset();
  audioStart_.reset();
  mirror_.reset();
  audio_.reset();
  window_.reset();
}

std::unique_ptr<DesktopFront> DesktopFront::Open(const Options& options, Runtime& rt,
                                                 std::ostream& out, std::string* error) {
  std::unique_ptr<DesktopFront> f(new DesktopFront(options, out));
  DesktopWindow::Config config;
  config.title = rt.platform().ProductName();
  // Timings and capped runs pace themselves; vsync would hide the cost.
  config.vsync = !options.benchFrames && !options.fpsCap;
  f->window_ = DesktopWindow::Open(config, LoadInputBindings(KeyBindingsPath()), error);
  if (!f->window_) return nullptr;
  f->world_ = std::make_unique<GlWorldRenderer>();
  f->ui_ = std::make_unique<GlUiRenderer>();
  std::string why;
  if (!f->world_->Init(f->window_->gles(), &why) ||
      !f->ui_->Init(f->window_->gles(), kRegularFont, kBoldFont, &why)) {
    *error = "the renderer's shaders do not build: " + why;
    return nullptr;
  }
  // Not clearing depth pays on a software renderer only (see
  // depth_halves.h); PARKSHIFT_CLEAR_DEPTH=1 clears it anyway, to compare.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view name = renderer ? renderer : "";
  const char* clear = std::getenv("PARKSHIFT_CLEAR_DEPTH");
  const bool software = name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos;
  f->depth_ = gl::DepthHalves(software && !(clear && std::string_view(clear) == "1"));
  f->audioStart_ = std::make_unique<AudioStart>();
  return f;
}

float DesktopFront::BeginFrame(Runtime& rt) {
  const Clock::time_point now = Clock::now();
  float step = kFixedStep;
  if (!fixedStep_ && firstFrameDone_)
    step = std::min(kMaxStep,
                    static_cast<float>(std::chrono::duration<double>(now - lastFrame_).count()));
  lastFrame_ = frameStart_ = now;
  window_->PumpEvents(rt);
  return step;
}

void DesktopFront::Draw(Runtime& rt) {
  const Letterbox box = window_->UseCanvasViewport();
  // The world fills the canvas (its sky, or its own clear without a
  // camera), so colour is cleared only when there are bars beside it: on a
  // software renderer a full-screen clear is a noticeable share of a frame.
  const bool bars =
      box.width != window_->drawableWidth() || box.height != window_->drawableHeight();
  const gl::DepthHalves::Frame depth = depth_.Begin(box.x, box.y, box.width, box.height);
  glClearColor(0, 0, 0, 1);
  // The stencil is cleared with the depth though unused: the two share
  // their words, and clearing one alone is a masked write of every pixel.
  const GLbitfield clear = (depth.clear ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0) |
                           (bars ? GL_COLOR_BUFFER_BIT : 0);
  if (clear) glClear(clear);
  depth_.End(
      world_->Draw(rt, static_cast<float>(box.width) / static_cast<float>(box.height), depth));
  ui_->Draw(rt, box, window_->drawableHeight());
}

bool DesktopFront::EndFrame(Runtime& rt) {
  if (audioStart_ && audioStart_->ready()) {
    audio_ = audioStart_->Take();
    audioStart_.reset();
    if (audio_) mirror_ = std::make_unique<AudioMirror>(*audio_);
  }
  if (mirror_) mirror_->Mirror(rt);
  const bool shooting = !options_.screenshotPath.empty();
  const double now = rt.clock().unscaledTime + kTimeSlack;
  const double shotAt = options_.screenshotAt.value_or(0);
  const bool shotDue = shooting && now >= shotAt;
  // The five frames before the shot are drawn too, so that the shot is a
  // frame as play draws it, over what the frames before left (a software
  // renderer carries the depth buffer over from frame to frame); an odd
  // number, so that there the shot falls in the reversed half of the range.
  constexpr double kLeadIn = 5.5 / 60;
  if (shooting && now < shotAt - kLeadIn) {
    // Not drawn: the frames before run as fast as the game can, which
    // nothing drawn would change.
    const Letterbox box = window_->UseCanvasViewport();
    GlWorldRenderer::MatchAspect(rt,
                                 static_cast<float>(box.width) / static_cast<float>(box.height));
    return true;
  }
  Draw(rt);

  if (shotDue) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = window_->ReadPixels(&w, &h);
    endReason_ = "screenshot";
    shotTaken_ = true;
    if (!WritePng(options_.screenshotPath, w, h, pixels))
      failure_ = "cannot write the screenshot to " + options_.screenshotPath;
    return false;
  }

  window_->Swap();
  if (options_.benchFrames) glFinish();  // count the drawing, not just its queueing
  const Clock::time_point done = Clock::now();
  if (!firstFrameDone_) {
    firstFrameDone_ = true;
    firstFrameMs_ = Ms(done - processStart_);
  }
  if (options_.benchFrames) {
    frameMs_.push_back(Ms(done - frameStart_));
    if (static_cast<int>(frameMs_.size()) >= *options_.benchFrames) {
      ReportBench();
      endReason_ = "bench";
      return false;
    }
  }
  if (options_.fpsCap)
    std::this_thread::sleep_until(frameStart_ +
                                  std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / *options_.fpsCap)));
  return true;
}

std::string DesktopFront::failure() const {
  if (!failure_.empty()) return failure_;
  if (!options_.screenshotPath.empty() && !shotTaken_)
    return "the run ended before the screenshot's time; nothing written to " +
           options_.screenshotPath;
  return {};
}

void DesktopFront::ReportBench() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out_ << "render_frames: " << frameMs_.size() << "\n"
       << "render_frame_ms_p50: " << Percentile(frameMs_, 0.50) << "\n"
       << "render_frame_ms_p99: " << Percentile(frameMs_, 0.99) << "\n"
       << "first_frame_ms: " << firstFrameMs_ << "\n"
       << "first_frame_ms_method: "
       << (startFromKernel_ ? "from the kernel's start time of the process (whole clock ticks, "
                              "so up to one tick long)"
                            : "from the program's static set-up (the loader's time left out)")
       << " to the first frame swapped and finished\n"
       << "peak_rss_mb: " << usage.ru_maxrss / 1024.0 << "\n";
  out_.flush();
}

}  // namespace ps::app
