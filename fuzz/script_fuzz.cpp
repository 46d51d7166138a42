// The headless script as the session reads it: the file, then the parser.
#include <cstdlib>

#include "app/script.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ps::fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ps::fuzz::WriteScratch("run.script", data, size);
  std::string why;
  std::optional<std::string> text = ps::app::ReadTextFile(path, ps::app::kMaxScriptBytes, why);
  if (!text) return 0;
  ps::app::ParsedScript script = ps::app::ParseScript(*text);
  double last = 0;
  for (const ps::app::Action& a : script.actions) {
    // The player relies on these: times in order, every action printable.
    if (a.time < last || ps::app::Describe(a).empty()) std::abort();
    last = a.time;
  }
  return 0;
}
