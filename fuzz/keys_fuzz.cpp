// keys.json: any file leaves working bindings, and the mapper built on
// them takes every default input without crashing.
#include "fuzz/scratch_file.h"
#include "platform/input_bindings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ps::fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ps::fuzz::WriteScratch("keys.json", data, size);
  ps::ControlMapper mapper(ps::LoadInputBindings(path));
  for (const ps::DefaultBinding& b : ps::DefaultBindings())
    for (std::string_view input : b.inputs) mapper.Input(input, true);
  mapper.Axis("pad:leftx", -1);
  mapper.ReleaseAll();
  return 0;
}
