// Scripted keys through the real executable: they drive the car as the
// keyboard does, so what the car reaches shows in the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/run_game.h"

namespace ps::e2e {
namespace {

class ScriptKeysE2E : public ::testing::Test {
 protected:
  // The default keys, whatever the machine's user has in keys.json.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1); }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config_);
  }

 private:
  std::string config_ = TempDir();
};

TEST_F(ScriptKeysE2E, HeldKeysDriveToTheSavePointAndOverTheCoins) {
  struct Case {
    std::string name;
    int level;
    std::string keys;
    bool savePoint;  // "SavePoint Saved" logged: the car drove through it
    int coins;       // coins held at the end, at least (0: none picked up)
  };
  // Level 2's save point and level 5's row of coins lie straight ahead.
  const Case cases[] = {
      {"up", 2, "at 0.5 key Up down\n", true, 0},
      {"w", 2, "at 0.5 key W down\n", true, 0},
      {"no key", 2, "", false, 0},
      {"let go by focus lost", 2, "at 0.5 key Up down\nat 0.6 focus lost\n", false, 0},
      {"up, over the coins", 5, "at 0.5 key Up down\n", false, 30},
  };
  for (const Case& c : cases) {
    GameRun run =
        RunGame(c.keys + "at 6 quit\n", "--scene InGame --level " + std::to_string(c.level));
    ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.stderrText;
    EXPECT_EQ(run.Find("log", {{"msg", "SavePoint Saved"}}) != nullptr, c.savePoint) << c.name;
    int coins = 0;
    for (const auto* e : run.All("pref", {{"key", "Coins"}})) coins = e->at("value").get<int>();
    if (c.coins == 0) {
      EXPECT_EQ(coins, 0) << c.name;
    } else {
      EXPECT_GE(coins, c.coins) << c.name;
    }
  }
}

// The game would play level 16 while the trace and the store said 99.
TEST_F(ScriptKeysE2E, ALevelPastTheLastIsRefusedBeforeTheRun) {
  GameRun run = RunGame("at 1 quit\n", "--scene InGame --level 99");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("--level expects a level from 1 to 16, not '99'"),
            std::string::npos)
      << run.stderrText;
  EXPECT_TRUE(run.trace.empty());
}

}  // namespace
}  // namespace ps::e2e
