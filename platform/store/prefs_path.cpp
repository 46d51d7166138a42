#include "platform/store/prefs_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ps {
namespace {

namespace fs = std::filesystem;

const char* NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// Asking for permission is not enough: root passes every mode check and
// still cannot create files in /proc or on a read-only mount.
std::string FolderProblem(const fs::path& folder) {
  std::string probe = (folder / ".parkshift-probe-XXXXXX").string();
  const int fd = mkstemp(probe.data());
  if (fd < 0) return folder.string() + " does not take new files (" + std::strerror(errno) + ")";
  close(fd);
  unlink(probe.c_str());
  return "";
}

}  // namespace

std::string DefaultPrefsPath() {
  // path's operator/ keeps a trailing slash in the variable from doubling up.
  if (const char* data = NonEmptyEnv("XDG_DATA_HOME")) {
    return (fs::path(data) / "parkshift" / "prefs.sqlite3").string();
  }
  if (const char* home = NonEmptyEnv("HOME")) {
    return (fs::path(home) / ".local" / "share" / "parkshift" / "prefs.sqlite3").string();
  }
  return "./parkshift-prefs.sqlite3";
}

std::string PrefsPathProblem(const std::string& path) {
  if (path.empty()) return "no path given";
  if (path.back() == '/') return "it names a folder";
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    // stat follows a symlink to what the store would really be.
    if (stat(path.c_str(), &st) != 0) return "it is a link to nothing";
    if (S_ISREG(st.st_mode)) return "";
    return S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
  }
  if (errno != ENOENT) return std::strerror(errno);
  fs::path folder = fs::path(path).parent_path();
  for (;;) {
    if (folder.empty()) folder = ".";
    if (lstat(folder.c_str(), &st) == 0) break;
    if (errno != ENOENT || !folder.has_parent_path() || folder.parent_path() == folder) {
      return folder.string() + ": " + std::strerror(errno);
    }
    folder = folder.parent_path();
  }
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return folder.string() + " is not a folder";
  }
  return FolderProblem(folder);
}

}  // namespace ps
