// A fresh directory for one test's files, removed with everything in it.
#pragma once

#include <string>
#include <string_view>

namespace ps::app::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path(std::string_view name) const;
  // Writes `content` to `name` and returns its path.
  std::string Write(std::string_view name, std::string_view content) const;

 private:
  std::string dir_;
};

}  // namespace ps::app::testing
