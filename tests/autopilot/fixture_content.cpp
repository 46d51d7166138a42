/*
 * Builds a temporary content folder and points PARKSHIFT_CONTENT at it; the destructor restores
 * the variable and deletes the folder, so objects that overlap must be destroyed in reverse order.
 */
#include "tests/autopilot/fixture_content.h"

#include <cstdio>
#include <cstdlib>

#include "levelfile/level_file.h"

namespace ps::testing {

namespace fs = std::filesystem;

FixtureContent::FixtureContent() {
  std::string pattern = (fs::temp_directory_path() / "parkshift-content-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  fs::create_directories(fs::path(dir_) / "levels");
  fs::copy_file(PARKSHIFT_SOURCE_DIR "/content/vehicles.json", fs::path(dir_) / "vehicles.json");
  // The old value is copied because getenv's pointer may not survive setenv. The flag tells a
  // variable that was unset from one set to an empty string.
  if (const char* was = std::getenv("PARKSHIFT_CONTENT")) {
    hadPrevious_ = true;
    previous_ = was;
  }
  setenv("PARKSHIFT_CONTENT", dir_.c_str(), 1);
}

FixtureContent::~FixtureContent() {
  if (hadPrevious_)
    setenv("PARKSHIFT_CONTENT", previous_.c_str(), 1);
  else
    unsetenv("PARKSHIFT_CONTENT");
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void FixtureContent::AddLevel(int level, const std::string& source) const {
  fs::copy_file(source, levels::LevelPath(dir_, level), fs::copy_options::overwrite_existing);
}

}  // namespace ps::testing
