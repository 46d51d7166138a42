// Every level file shipped must be playable by the autopilot on every vehicle
// of the game with at least a fifth of the level's time left; a level file
// without a route fails rather than being skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "autopilot/outcome.h"
#include "autopilot/route.h"
#include "scenes/placeholder_world.h"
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

struct Vehicle {
  int family, number;
};

void CertifyLevels(const std::vector<Vehicle>& vehicles) {
  const std::vector<fs::path> files = LevelFiles();
  if (files.empty()) GTEST_SKIP() << "no content/levels/*.json yet";
  const std::regex name(R"(level(\d\d)\.json)");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::smatch m;
    const std::string base = file.filename().string();
    ASSERT_TRUE(std::regex_match(base, m, name)) << "not named levelNN.json";
    const int level = std::stoi(m[1]);
    autopilot::RouteRead read = autopilot::LoadRoute(PARKSHIFT_SOURCE_DIR "/content", level);
    EXPECT_TRUE(read.ok()) << read.error;
    for (Vehicle v : vehicles) {
      TestGame game;
      AutopilotRun run = PlayLevel(game, level, v.family, v.number, read.route);
      const std::string who = "family " + std::to_string(v.family) + " vehicle " +
                              std::to_string(v.number) + ": " +
                              autopilot::OutcomeLine(level, run.outcome);
      EXPECT_EQ(run.outcome.state, autopilot::Outcome::State::kCompleted) << who;
      EXPECT_LE(run.outcome.seconds, 0.8f * run.levelTime) << who;
    }
  }
}

// Vehicles 2 to `count` of a family.
std::vector<Vehicle> Family(int family, int count) {
  std::vector<Vehicle> out;
  for (int n = 2; n <= count; ++n) out.push_back({family, n});
  return out;
}

TEST(LevelCertifier, AutopilotCompletesEveryLevelFile) { CertifyLevels({{1, 1}, {2, 1}}); }

// The rest of each family; a family a test, so they run side by side.
TEST(LevelCertifier, EveryOtherRallyVehicleCompletesEveryLevelFile) {
  CertifyLevels(Family(1, kRallyCount));
}

TEST(LevelCertifier, EveryOtherRetroVehicleCompletesEveryLevelFile) {
  CertifyLevels(Family(2, kRetroCount));
}

}  // namespace
}  // namespace ps::testing
