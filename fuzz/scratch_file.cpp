/*
 * Keeps one file per name in a directory keyed by process id, overwriting it for each input.
 */
#include "fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/log.h"

namespace ps::fuzz {
namespace {

namespace fs = std::filesystem;

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::error_code ec;
    path = fs::temp_directory_path(ec);
    if (ec) path = "/tmp";
    path /= "parkshift-fuzz-" + std::to_string(getpid());
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  // Built on the first call and removed at normal exit; an abort skips the destructor and leaves
  // the last input on disk.
  static const ScratchDir dir;
  std::string path = (dir.path / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();  // the harness itself is broken, not the reader
  // An empty input writes nothing, since opening with "wb" has already emptied the file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

void QuietLogs() { log::SetConsole(false); }

}  // namespace ps::fuzz
