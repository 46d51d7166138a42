// The level file reader on any bytes: a level or a named fault, never a crash.
#include <cstdlib>

#include "fuzz/scratch_file.h"
#include "levelfile/level_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ps::fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ps::fuzz::WriteScratch("level01.json", data, size);
  ps::levels::ParseResult r = ps::levels::ReadLevelFile(path);
  // Exactly one of the two: a level, or the fault that stopped it.
  if (r.level.has_value() == !r.problem.field.empty()) std::abort();
  return 0;
}
