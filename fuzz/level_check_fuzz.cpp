// The level file read and then judged by levelcheck: whatever the reader
// lets through, the checks must take without crashing.
#include <cstdlib>

#include "fuzz/scratch_file.h"
#include "tools/levelcheck/level_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ps::fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Named as a shipped level so the number check runs as well.
  std::string path = ps::fuzz::WriteScratch("level01.json", data, size);
  for (const std::string& problem : ps::levelcheck::CheckLevelFile(path))
    if (problem.empty()) std::abort();
  return 0;
}
