// The windowed run: the window, the world and UI renderers and the sound,
// driven around each frame of the session's loop. Also takes the
// screenshot and the frame timings the command line asks for.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/render/frame_breakdown.h"
namespace ps {
class AudioMirror;
class AudioStart;
class DesktopWindow;
class FrameRenderer;
class Runtime;
class SdlAudio;
class SdlClipboard;
class SdlUrlOpener;
}  // namespace ps

namespace ps::app {

class DesktopFront {
 public:
  // Null with `error` set when no window can be opened (no display).
  static std::unique_ptr<DesktopFront> Open(const Options& options, Runtime& rt, std::ostream& out,
                                            std::string* error);
  ~DesktopFront();
  DesktopFront(const DesktopFront&) = delete;
  DesktopFront& operator=(const DesktopFront&) = delete;

  // Before a frame: events into the game. Returns the frame's time step:
  // real time passed, or exactly 1/60 s for screenshots and benchmarks so
  // they show the same frame on any machine.
  float BeginFrame(Runtime& rt);
  // After the frame's tick: sound, drawing, screenshot, timings. False
  // when the run is over; endReason() says why, failure() if it went wrong.
  bool EndFrame(Runtime& rt);
  const std::string& endReason() const { return endReason_; }
  std::string failure() const;

 private:
  using Clock = std::chrono::steady_clock;
  DesktopFront(const Options& options, std::ostream& out);
  void Draw(Runtime& rt);
  void ReportBench();

  Options options_;
  std::ostream& out_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<FrameRenderer> frame_;
  std::unique_ptr<AudioStart> audioStart_;  // until the sound is open
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<AudioMirror> mirror_;
  std::unique_ptr<SdlUrlOpener> opener_;
  std::unique_ptr<SdlClipboard> clipboard_;
  Runtime* rt_ = nullptr;
  Clock::time_point processStart_, frameStart_, lastFrame_;
  // The first frame's phases: Open's start, the window and context made,
  // the renderer (shaders, fonts) made, the first frame begun.
  Clock::time_point openAt_, windowAt_, rendererAt_, firstBeginAt_;
  bool startFromKernel_ = false;
  bool fixedStep_ = false;
  bool firstFrameDone_ = false;
  bool shotTaken_ = false;
  double firstFrameMs_ = 0;
  std::vector<double> frameMs_;
  // After the timed frames, as many again (up to a bound) drawn with each
  // pass waited for and timed.
  std::unique_ptr<FrameBreakdown> breakdown_;
  std::vector<double> breakdownFrameMs_;
  std::string endReason_, failure_;
};

}  // namespace ps::app
