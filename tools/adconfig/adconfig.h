// tools/adconfig: the studio's check of an ad configuration record before
// it is published. Prints the record as the game parses it (one JSON object
// on `out`), then the warnings (on `err`).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ps::adconfig {

enum ExitCode : int { kClean = 0, kWarnings = 1, kUnreadable = 2 };

// The game takes at most this much of a configuration answer.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// `args` without the program name: FILE or "-" (standard input, `in`),
// optionally --app-version V and --preview S,S,... (seconds after start).
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace ps::adconfig
