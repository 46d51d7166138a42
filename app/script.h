// Scripted input for headless runs: one action a line, "at TIME VERB ...",
// timed in unscaled seconds since the start of the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"

namespace ps::app {

enum class Verb {
  kClick,    // press and release a button
  kPress,    // pointer down on an object
  kRelease,  // pointer up on an object
  kKeyTap,   // down for one frame, up the next
  kKeyDown,  // held until kKeyUp
  kKeyUp,    // lets go of a held key
  kFocus,    // focus lost or gained
  kQuit,
};

struct Action {
  int line = 0;  // 1-based, in the script file
  double time = 0;
  Verb verb = Verb::kQuit;
  std::string name;       // click, press, release
  Key key = Key::kCount;  // key verbs
  bool focused = false;   // focus

  bool operator==(const Action&) const = default;
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

struct ParsedScript {
  std::vector<Action> actions;  // in file order, times never decreasing
  std::optional<ScriptError> error;
};

ParsedScript ParseScript(std::string_view text);

// The action as a script line would say it, without the time: "click playBtn".
std::string Describe(const Action& action);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace ps::app
