/*
 * Runs the game in a window around the caller's loop: each frame is BeginFrame, the caller's tick,
 * then EndFrame, which draws, swaps and decides whether the run goes on. Open builds the window
 * first, then the renderer on its GL context, and leaves a time mark after each stage for the
 * start-up report. A screenshot run skips drawing until shortly before its moment, saves one frame
 * and ends. A benchmark run times whole frames, then draws more with the passes timed apart,
 * prints both and ends.
 */
#include "app/desktop_front.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <thread>

#include "app/process_start.h"
#include "core/log.h"
#include "core/runtime.h"
#include "platform/desktop/audio_mirror.h"
#include "platform/desktop/audio_start.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/input_bindings.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_system.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/png_file.h"

namespace ps::app {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr float kMaxStep = 0.1f;  // the runtime caps a frame there too
// A clock that adds up steps of 1/60 s may stand a hair under 2 at the frame meant for --at 2;
// without this slack the shot would slip to the next frame.
constexpr double kTimeSlack = 1e-6;
constexpr int kBreakdownFrames = 120;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Nearest-rank percentile, so the result is a value that was measured, not a blend of two. Five
// values at p 0.5 give index ceil(2.5) - 1 = 2, the middle one; ten at 0.99 give ceil(9.9) - 1 =
// 9, the slowest. Sorting works on a copy and leaves the caller's frame order alone.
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
  // rt_ is set only when Open installed the two helpers. The platform was given plain pointers to
  // objects owned here, so they are taken back before the members die, and the Runtime must
  // outlive this object.
  if (rt_) {
    rt_->platform().SetUrlOpener(nullptr);
    rt_->platform().SetClipboard(nullptr);
  }
  // GL objects go before their context.
  frame_.reset();
  audioStart_.reset();
  // The mirror was built on *audio_, so it goes first.
  mirror_.reset();
  audio_.reset();
  window_.reset();
}

std::unique_ptr<DesktopFront> DesktopFront::Open(const Options& options, Runtime& rt,
                                                 std::ostream& out, std::string* error) {
  std::unique_ptr<DesktopFront> f(new DesktopFront(options, out));
  f->openAt_ = Clock::now();
  DesktopWindow::Config config;
  config.title = rt.platform().ProductName();
  // Timings and capped runs pace themselves; vsync would hide the cost.
  config.vsync = !options.benchFrames && !options.fpsCap;
  f->window_ = DesktopWindow::Open(config, LoadInputBindings(KeyBindingsPath()), error);
  if (!f->window_) return nullptr;
  f->windowAt_ = Clock::now();
  std::string why;
  f->frame_ = FrameRenderer::Create(f->window_->gles(), kRegularFont, kBoldFont, &why);
  if (!f->frame_) {
    *error = "the renderer's shaders do not build: " + why;
    return nullptr;
  }
  f->rendererAt_ = Clock::now();
  // A person at the window gets the browser and the clipboard; a screenshot
  // or a timing run is the machine's own and opens nothing.
  if (!f->fixedStep_) {
    f->rt_ = &rt;
    f->opener_ = std::make_unique<SdlUrlOpener>();
    f->clipboard_ = std::make_unique<SdlClipboard>();
    rt.platform().SetUrlOpener(f->opener_.get());
    rt.platform().SetClipboard(f->clipboard_.get());
  }
  return f;
}

float DesktopFront::BeginFrame(Runtime& rt) {
  const Clock::time_point now = Clock::now();
  float step = kFixedStep;
  // The first frame has no earlier one to measure from and takes 1/60 s. Later a stall of 0.25 s
  // counts as 0.1 s, so the game slows down instead of leaping ahead.
  if (!fixedStep_ && firstFrameDone_)
    step = std::min(kMaxStep,
                    static_cast<float>(std::chrono::duration<double>(now - lastFrame_).count()));
  lastFrame_ = frameStart_ = now;
  // A default time_point stands for not yet set. A screenshot run may begin many frames before it
  // finishes one, and the first of them is the one to keep.
  if (!firstFrameDone_ && firstBeginAt_ == Clock::time_point{}) firstBeginAt_ = now;
  window_->PumpEvents(rt);
  return step;
}

void DesktopFront::Draw(Runtime& rt) {
  const Letterbox box = window_->UseCanvasViewport();
  frame_->Draw(rt, box, window_->drawableWidth(), window_->drawableHeight());
}

bool DesktopFront::EndFrame(Runtime& rt) {
  // Asked once a frame until the sound is open. Take may hand back null; then no mirror is made
  // and the run goes on silent.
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
  // With --at 2 the limit is 2 - 5.5/60, about 1.908: the frame at 1.900 is skipped and the one at
  // 1.917 is drawn. The half step puts the limit midway between two frames, where rounding cannot
  // change the count.
  if (shooting && now < shotAt - kLeadIn) {
    // Not drawn: the frames before run as fast as the game can, which
    // nothing drawn would change.
    FrameRenderer::MatchAspect(rt, window_->UseCanvasViewport());
    // Leaves before the swap, so a skipped frame neither counts as the first frame nor starts the
    // sound.
    return true;
  }
  if (breakdown_) {
    // Begins at frameStart_, not now, so that the update pass covers the events and the tick that
    // ran before EndFrame.
    breakdown_->Begin(frameStart_);
    breakdown_->Mark(FrameBreakdown::kUpdate);
  }
  Draw(rt);

  if (shotDue) {
    int w = 0, h = 0;
    // Read before any swap, after which the back buffer's content is undefined.
    std::vector<std::uint8_t> pixels = window_->ReadPixels(&w, &h);
    endReason_ = "screenshot";
    shotTaken_ = true;
    if (!WritePng(options_.screenshotPath, w, h, pixels))
      failure_ = "cannot write the screenshot to " + options_.screenshotPath;
    return false;
  }

  window_->Swap();
  if (options_.benchFrames) FrameRenderer::Finish();  // count the drawing, not just its queueing
  const Clock::time_point done = Clock::now();
  if (!breakdown_) window_->FrameDone(Ms(done - frameStart_));
  if (!firstFrameDone_) {
    firstFrameDone_ = true;
    firstFrameMs_ = Ms(done - processStart_);
    // The sound opens once the first frame is up: loading the mixer holds
    // the loader's lock, which the first frame's threads would wait on.
    audioStart_ = std::make_unique<AudioStart>();
  }
  if (breakdown_) {
    breakdown_->Mark(FrameBreakdown::kSwap);
    breakdown_->End();
    breakdownFrameMs_.push_back(Ms(Clock::now() - frameStart_));
    if (breakdown_->frames() >= std::min(*options_.benchFrames, kBreakdownFrames)) {
      frame_->SetBreakdown(nullptr);
      ReportBench();
      endReason_ = "bench";
      return false;
    }
  } else if (options_.benchFrames) {
    // The first N frames, the very first included, land here; making breakdown_ sends the
    // following ones to the branch above. --bench-frames 200 therefore draws 200 + 120 = 320
    // frames.
    frameMs_.push_back(Ms(done - frameStart_));
    if (static_cast<int>(frameMs_.size()) >= *options_.benchFrames) {
      breakdown_ = std::make_unique<FrameBreakdown>();
      frame_->SetBreakdown(breakdown_.get());
    }
  }
  // The wait is counted from the frame's begin, so at --fps-cap 50 a frame of 8 ms sleeps about 12
  // more, and one over 20 does not sleep. It comes after the timings are taken and stays out of
  // them.
  if (options_.fpsCap)
    std::this_thread::sleep_until(frameStart_ +
                                  std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / *options_.fpsCap)));
  return true;
}

// A recorded fault wins. Otherwise a screenshot run that ended before its shot is a failure too,
// though nothing broke; an empty string means there is nothing to report.
std::string DesktopFront::failure() const {
  if (!failure_.empty()) return failure_;
  if (!options_.screenshotPath.empty() && !shotTaken_)
    return "the run ended before the screenshot's time; nothing written to " +
           options_.screenshotPath;
  return {};
}

// The five phases add up to first_frame_ms, because each begins where the one before ends and draw
// takes the rest: a first frame done at 400 ms and begun at 350 leaves 50 for draw. Linux gives
// ru_maxrss in KiB, hence the division by 1024.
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
       << "first_frame_phase_ms_start: " << Ms(openAt_ - processStart_) << "\n"
       << "first_frame_phase_ms_window: " << Ms(windowAt_ - openAt_) << "\n"
       << "first_frame_phase_ms_renderer: " << Ms(rendererAt_ - windowAt_) << "\n"
       << "first_frame_phase_ms_scene: " << Ms(firstBeginAt_ - rendererAt_) << "\n"
       << "first_frame_phase_ms_draw: " << firstFrameMs_ - Ms(firstBeginAt_ - processStart_) << "\n"
       << "first_frame_phase_method: start: the process's start to the window's asking (the "
          "loader, the game's set-up); window: the window and its GL context; renderer: "
          "shaders and fonts; scene: the store and the first scene built; draw: the first "
          "frame's tick, drawing and swap\n"
       << "raster_placement: " << window_->rasterPlacement() << "\n"
       << "peak_rss_mb: " << usage.ru_maxrss / 1024.0 << "\n";
  if (breakdown_ && breakdown_->frames() > 0) {
    const double n = breakdown_->frames();
    double sum = 0;
    for (int p = 0; p < FrameBreakdown::kPassCount; ++p) {
      double total = 0;
      for (const auto& f : breakdown_->frameMs()) total += f[p];
      sum += total / n;
      out_ << "render_pass_ms_" << FrameBreakdown::kNames[p] << ": " << total / n << "\n";
    }
    double frames = 0;
    for (double ms : breakdownFrameMs_) frames += ms;
    out_ << "render_pass_ms_sum: " << sum << "\n"
         << "render_breakdown_frames: " << breakdown_->frames() << "\n"
         << "render_breakdown_frame_ms: " << frames / n << "\n"
         << "render_breakdown_method: means over frames drawn after the timed ones, each pass "
            "waited for with glFinish and charged the CPU clock since the pass before (GPU "
            "timer queries mean little on a software renderer); the waits cost time of their "
            "own, so render_breakdown_frame_ms is these frames' mean, not the timed frames'\n";
  }
  out_.flush();
}

}  // namespace ps::app
