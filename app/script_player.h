// Plays a parsed script into a running game, frame by frame.
#pragma once

#include <vector>

#include "app/script.h"

namespace ps {
class Runtime;
}

namespace ps::app {

class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<Action> actions) : actions_(std::move(actions)) {}

  // Runs, in file order, every action due by `frameTime`, the unscaled time
  // the coming frame will reach. False once a quit action has run; the
  // actions after it are not played.
  bool RunDue(Runtime& rt, double frameTime);
  // After each frame: lets go of the keys tapped before it.
  void AfterFrame(Runtime& rt);

 private:
  void Play(Runtime& rt, const Action& action);

  std::vector<Action> actions_;
  std::size_t next_ = 0;
  std::vector<Key> tapped_;
};

}  // namespace ps::app
