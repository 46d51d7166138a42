// A level's simulation depends on nothing but its inputs: not on what the
// process did before, the order unrelated objects were made in, or how the
// GL driver draws. Its end is pinned too, so an unintended change shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/level_state.h"

namespace ps::e2e {
namespace {

// Level 1 on rally 1 by the autopilot: the state hash of its last frame.
// It changes only when the physics, the vehicle's tuning, the autopilot or
// level 1's content change on purpose. Then run
//   build/release/tests/e2e/ps_level_state --headless 1
// (or read the value from this test's failure), check that its outcome line
// still says the level was completed, and paste the hash here in the same
// commit as the change, saying why it moved.
constexpr const char* kLevel1End = "774c1d71dff129f9";

// The value of a "name: value" line of `text`, or "" when there is none.
std::string Field(const std::string& text, const std::string& name) {
  const std::size_t at = text.find("\n" + name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 3;
  return text.substr(from, text.find('\n', from) - from);
}

TEST(Determinism, Level1EndsInThePinnedStateWhateverTheProcessDidBefore) {
  const struct {
    const char* name;
    Disturbance disturbance;
  } cases[] = {
      {"undisturbed", {}},
      {"after heap churn", {.heapChurn = true}},
      {"after unrelated objects", {.unrelatedObjects = true}},
      {"after heap churn and unrelated objects in the other order",
       {.heapChurn = true, .unrelatedObjects = true, .reversed = true}},
  };
  for (const auto& c : cases) {
    const LevelState s = PlayLevel(1, false, c.disturbance);
    ASSERT_EQ(s.exitCode, 0) << c.name;
    EXPECT_TRUE(s.outcome.starts_with("level 1 completed")) << c.name << ": " << s.outcome;
    EXPECT_EQ(s.Hex(), kLevel1End) << c.name << ": " << s.outcome;
  }
}

// Mesa's software renderer shades with LP_NUM_THREADS threads (0: on the
// game's own thread): drawing must leave the game's state alone.
TEST(Determinism, Level1DrawnWithAnyNumberOfRasterThreadsEndsAsHeadless) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); the window is not tested";
  for (const char* threads : {"0", "3"}) {
    std::string output;
    for (int attempt = 0; attempt < 4; ++attempt) {
      // A display number of the test's own, as the screenshot tests pick.
      const int display = 1000 + static_cast<int>((getpid() + 7919L + attempt * 9973L) % 60000);
      const std::string cmd = std::string("LP_NUM_THREADS=") + threads +
                              " ASAN_OPTIONS=detect_leaks=0 xvfb-run -n " +
                              std::to_string(display) +
                              " -s '-screen 0 1280x720x24' '" PARKSHIFT_BINARY_DIR
                              "/tests/e2e/ps_level_state' 1 2>&1 </dev/null";
      output.clear();
      if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) output += buf;
        pclose(p);
      }
      if (output.find("Xvfb failed to start") == std::string::npos) break;
    }
    EXPECT_NE(output.find("outcome: level 1 completed"), std::string::npos)
        << "LP_NUM_THREADS=" << threads << ":\n"
        << output;
    EXPECT_EQ(Field(output, "hash"), kLevel1End) << "LP_NUM_THREADS=" << threads << ":\n" << output;
  }
}

}  // namespace
}  // namespace ps::e2e
