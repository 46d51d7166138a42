// The one reader of level files: the game's loader, the autopilot and
// levelcheck all read through it, so a file is refused by each of them with
// the same line, "file: field: reason" (docs/LEVELS.md, 'Limits').
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "levelfile/level.h"

namespace ps::levels {

struct Problem {
  std::string field;
  std::string reason;
};

struct ParseResult {
  std::optional<Level> level;
  Problem problem;  // when there is no level
};

// The schema check: a missing field, a wrong type, a value out of range or
// a list too long (levelfile/level_limits.h) gives no level and the first
// such fault.
ParseResult ParseLevel(const nlohmann::json& j);
// The text parsed and checked; text that is not JSON, too large or nested
// too deep is a fault of the field "(file)".
ParseResult ParseLevelText(std::string_view text);
// Reads and parses a file; a file that cannot be read is a fault of "(file)".
ParseResult ReadLevelFile(const std::string& path);

// A "number" other than the `expected` one of the file's name, as a fault.
std::optional<Problem> NumberProblem(const Level& level, int expected);
// The file of level `n` in `contentDir`, as the game plays it: read,
// checked, and with a number other than `n` counted as a fault.
ParseResult ReadLevel(const std::string& contentDir, int n);

// "file: field: reason", the form every report uses.
std::string Describe(const std::string& file, const Problem& p);

// <contentDir>/levels/levelNN.json for level n.
std::string LevelPath(const std::string& contentDir, int n);

}  // namespace ps::levels
