#include "platform/prefs_path.h"

#include <cstdlib>
#include <filesystem>

namespace ps {
namespace {

const char* NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

}  // namespace

std::string DefaultPrefsPath() {
  namespace fs = std::filesystem;
  // path's operator/ keeps a trailing slash in the variable from doubling up.
  if (const char* data = NonEmptyEnv("XDG_DATA_HOME")) {
    return (fs::path(data) / "parkshift" / "prefs.sqlite3").string();
  }
  if (const char* home = NonEmptyEnv("HOME")) {
    return (fs::path(home) / ".local" / "share" / "parkshift" / "prefs.sqlite3").string();
  }
  return "./parkshift-prefs.sqlite3";
}

}  // namespace ps
