// The --autoplay command line through the built executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/autopilot/fixture_content.h"

namespace ps::testing {
namespace {

struct Exit {
  int code = -1;
  std::string out;
};

// Runs the executable through the shell with `content` as its content folder. Single quotes keep
// paths with spaces whole, while `args` goes in unquoted so that the shell splits it into options.
// Stdout goes to a file in the content folder, which is read back once the process has ended.
Exit RunParkshift(const FixtureContent& content, const std::string& args) {
  const std::string out = content.dir() + "/stdout";
  std::string cmd = "PARKSHIFT_CONTENT='" + content.dir() +
                    "' '" PARKSHIFT_BINARY_DIR "/app/parkshift' " + args + " >'" + out +
                    "' 2>/dev/null </dev/null";
  int status = std::system(cmd.c_str());
  Exit e;
  // system returns a wait status, not an exit code: on Linux an exit with 1 comes back as 256,
  // which WEXITSTATUS turns into 1. If the shell did not exit normally, the code is -1.
  e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  std::ostringstream s;
  s << in.rdbuf();
  e.out = s.str();
  return e;
}

TEST(AutoplayCommandLine, CompletedLevelExitsZeroWithTheResultLine) {
  FixtureContent content;
  content.AddLevel(1, FixtureContent::kLevel1);
  Exit e = RunParkshift(content, "--headless --autoplay --level 1 --family 2 --vehicle 1");
  EXPECT_EQ(e.code, 0) << e.out;
  // regex_match must cover the whole output, so one extra line on stdout fails the test.
  EXPECT_TRUE(std::regex_match(
      e.out, std::regex(R"(level 1 completed in \d+\.\d s, score \d+, stars \d+\n)")))
      << e.out;
}

TEST(AutoplayCommandLine, LevelWithoutARouteExitsOneSayingSo) {
  FixtureContent content;
  // No AddLevel here: the levels folder is empty, so level 2 has no file.
  Exit e = RunParkshift(content, "--headless --autoplay --level 2");
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.out, "level 2 failed: no route\n");
}

TEST(AutoplayCommandLine, BenchPrintsItsFigures) {
  FixtureContent content;
  content.AddLevel(1, FixtureContent::kLevel1);
  Exit e = RunParkshift(content, "--headless --bench");
  EXPECT_EQ(e.code, 0) << e.out;
  // The figures may come in any order, each on its own line. The colon after the key keeps
  // sim_speed_x from matching the sim_speed_x_min line.
  for (const char* key : {"sim_speed_x", "sim_speed_x_min", "overhead_vs_bullet", "peak_rss_mb"})
    EXPECT_TRUE(
        std::regex_search(e.out, std::regex(std::string("(^|\n)") + key + R"(: [0-9.e+]+\n)")))
        << key << " in\n"
        << e.out;
}

}  // namespace
}  // namespace ps::testing
