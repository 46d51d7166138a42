// Plays a parsed script into a running game, frame by frame.
#pragma once

#include <vector>

#include "app/script.h"
#include "platform/desktop/input_bindings.h"

namespace ps {
class AdPageHost;
class Runtime;
}  // namespace ps

namespace ps::app {

// Keys go through the same bindings as the keyboard's, so `key Up down`
// holds the gas pedal and `key R` moves the lever to R.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<Action> actions, InputBindings bindings = {})
      : actions_(std::move(actions)), mapper_(std::move(bindings)) {}

  // Runs, in file order, every action due by `frameTime`, the unscaled time
  // the coming frame will reach. False once a quit action has run; the
  // actions after it are not played.
  bool RunDue(Runtime& rt, double frameTime);
  // After each frame: lets go of the keys tapped before it.
  void AfterFrame(Runtime& rt);
  // Where `adpage` puts its pages; none: the action is logged and skipped.
  void SetAdPages(AdPageHost* pages) { adPages_ = pages; }

 private:
  void Play(Runtime& rt, const Action& action);

  std::vector<Action> actions_;
  std::size_t next_ = 0;
  ControlMapper mapper_;
  std::vector<std::string> tapped_;
  AdPageHost* adPages_ = nullptr;
};

}  // namespace ps::app
