// Fuzz inputs go through the readers' own file entry points, so whatever
// limits a reader applies on the way in are fuzzed too. Each process writes
// its input to one scratch file of its own, removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ps::fuzz {

// Writes the input to <scratch dir>/<name> and returns that path.
std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size);

// Keeps the readers' log lines off the console: libFuzzer's own output is
// what a run is read by.
void QuietLogs();

}  // namespace ps::fuzz
