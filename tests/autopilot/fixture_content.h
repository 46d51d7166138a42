// A content folder of its own for a test: the shipped vehicles and the level
// files given, found through PARKSHIFT_CONTENT while the object lives.
#pragma once

#include <filesystem>
#include <string>

namespace ps::testing {

class FixtureContent {
 public:
  FixtureContent();
  ~FixtureContent();
  FixtureContent(const FixtureContent&) = delete;
  FixtureContent& operator=(const FixtureContent&) = delete;

  // Copies `source` in as levels/levelNN.json.
  void AddLevel(int level, const std::string& source) const;
  const std::string& dir() const { return dir_; }

  // The hand-built first level with its straight route into the bay.
  static constexpr const char* kLevel1 =
      PARKSHIFT_SOURCE_DIR "/tests/autopilot/level01_fixture.json";

 private:
  std::string dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace ps::testing
