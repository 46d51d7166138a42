// Scripted input for headless runs: one action a line, "at TIME VERB ...",
// timed in unscaled seconds since the start of the run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ps::app {

enum class Verb {
  kClick,    // press and release a button
  kPress,    // pointer down on an object
  kRelease,  // pointer up on an object
  kKeyTap,   // down for one frame, up the next
  kKeyDown,  // held until kKeyUp
  kKeyUp,    // lets go of a held key
  kFocus,    // focus lost or gained
  kAdPage,   // puts up a test ad page (a debug aid for the pages' own checks)
  kQuit,
};

struct Action {
  int line = 0;  // 1-based, in the script file
  double time = 0;
  Verb verb = Verb::kQuit;
  std::string name;      // click, press, release
  std::string key;       // key verbs: a keyboard key's name, as the key bindings write it
  bool focused = false;  // focus
  float seconds = 0;     // adpage: a video's length, 0 for the usual

  bool operator==(const Action&) const = default;
};

// A script is a short list of actions; past these it is a wrong file (a
// log, /dev/zero), refused before it fills the memory.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

struct ScriptError {
  int line = 0;  // 0: the script as a whole
  std::string reason;
};

struct ParsedScript {
  std::vector<Action> actions;  // in file order, times never decreasing
  std::optional<ScriptError> error;
};

// The script's text as read from its file: UTF-8 (a leading byte-order
// mark is skipped), at most kMaxScriptBytes, lines of at most
// kMaxScriptLineBytes. Reads nothing else.
ParsedScript ParseScript(std::string_view text);

// The action as a script line would say it, without the time: "click playBtn".
std::string Describe(const Action& action);

// The whole file, or nullopt with `error` saying why: it cannot be read, or
// it holds more than `maxBytes` (only that much is read to find out).
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error);

}  // namespace ps::app
