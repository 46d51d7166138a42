// Every level file shipped must be playable by the autopilot on vehicle 1 of
// each family; a level file without a route fails rather than being skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "autopilot/outcome.h"
#include "autopilot/route.h"
#include "tests/autopilot/autopilot_run.h"

namespace ps::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> LevelFiles() {
  std::vector<fs::path> files;
  const fs::path dir = PARKSHIFT_SOURCE_DIR "/content/levels";
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Each with at least a fifth of the level's time left.
TEST(LevelCertifier, AutopilotCompletesEveryLevelFile) {
  const std::vector<fs::path> files = LevelFiles();
  if (files.empty()) GTEST_SKIP() << "no content/levels/*.json yet";
  const std::regex name(R"(level(\d\d)\.json)");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::smatch m;
    const std::string base = file.filename().string();
    ASSERT_TRUE(std::regex_match(base, m, name)) << "not named levelNN.json";
    const int level = std::stoi(m[1]);
    autopilot::RouteRead read = autopilot::LoadRoute(file.string());
    EXPECT_TRUE(read.ok()) << read.error;
    for (int family : {1, 2}) {
      TestGame game;
      AutopilotRun run = PlayLevel(game, level, family, 1, read.route);
      EXPECT_EQ(run.outcome.state, autopilot::Outcome::State::kCompleted)
          << "family " << family << ": " << autopilot::OutcomeLine(level, run.outcome);
      EXPECT_LE(run.outcome.seconds, 0.8f * run.levelTime)
          << "family " << family << ": " << autopilot::OutcomeLine(level, run.outcome);
    }
  }
}

}  // namespace
}  // namespace ps::testing
