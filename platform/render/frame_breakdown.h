// Where a frame's time goes, pass by pass, for --bench-frames. GPU timer
// queries mean little on a software renderer, so each mark waits for the
// drawing sent so far (glFinish) and charges the CPU clock since the last
// mark to its pass: the waits change the frame, so frames timed this way
// are reported apart from the plain ones.
#pragma once

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

namespace ps {

class FrameBreakdown {
 public:
  // In a frame's order; update is the events and the game's tick before
  // the drawing.
  enum Pass { kUpdate, kWorld, kSky, kShadows, kTranslucent, kUi, kSwap, kPassCount };
  static constexpr std::array<std::string_view, kPassCount> kNames = {
      "update", "world", "sky", "shadows", "translucent", "ui", "swap"};
  using Clock = std::chrono::steady_clock;

  // A frame that began at `start`.
  void Begin(Clock::time_point start);
  // The drawing sent since the last mark is `pass`'s: waits for it, then
  // charges the time since the last mark.
  void Mark(Pass pass);
  // Closes the frame: its passes are kept.
  void End();

  int frames() const { return static_cast<int>(frames_.size()); }
  // Milliseconds of each finished frame, by pass.
  const std::vector<std::array<double, kPassCount>>& frameMs() const { return frames_; }

 private:
  Clock::time_point last_{};
  std::array<double, kPassCount> current_{};
  std::vector<std::array<double, kPassCount>> frames_;
};

// Marks `pass` when a breakdown is on.
inline void MarkPass(FrameBreakdown* breakdown, FrameBreakdown::Pass pass) {
  if (breakdown) breakdown->Mark(pass);
}

}  // namespace ps
