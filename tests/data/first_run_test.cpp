/*
 * Checks what the first start writes into an empty prefs store and that a later start leaves it
 * alone. The fixture gives the runtime an in-memory store and a fixed date, and adding
 * PrefSetUpManager to an active object does the writing at once, without a tick. The tests then
 * compare the stored values directly.
 */
#include <gtest/gtest.h>

#include "core/runtime.h"
#include "data/pref_set_up_manager.h"

namespace ps {
namespace {

class FirstRunTest : public ::testing::Test {
 protected:
  // Both must be set before Start(), as the component uses them the moment it is added.
  FirstRunTest() {
    rt.SetPrefs(&prefs);
    rt.SetDateTime(&date);
  }
  void Start() { rt.CreateObject("PrefSetUp").AddComponent<PrefSetUpManager>(); }
  Runtime rt;
  MemoryPrefs prefs;
  // Close to the end of the day, month and year: eight hours on is already 2026-12-31 06:15:05,
  // and 48 hours on is in 2027.
  FakeDateTime date{{2026, 12, 30, 22, 15, 5}};
};

TEST_F(FirstRunTest, WritesEveryDefaultWithItsTimeOffset) {
  Start();
  const std::string now = "2026-12-30 22:15:05";
  struct Case {
    const char* key;
    MemoryPrefs::Value value;
  };
  const Case cases[] = {
      {"FirstTime", 1},
      {"Level", 1},
      {"CurrentLive", 5},
      {"DiamondVideo", 1},
      {"videoMoves", 1},
      {"CurrentLives", 4},
      {"Sound", std::string("On")},
      {"Music", std::string("On")},
      {"videoDiamondTime", now},
      {"videoMovesTime", now},
      {"RateTime", now},
      {"CurrentLiveTime", now},
      {"FreeLootNextTime", now},
      {"DailyReward", now},
      {"TrainingNextTime", now},
      {"FreePowerNextTime", now},
      {"FreeCoinsNextTime", now},
      {"FreeGemsNextTime", now},
      {"DailyChallengeNextTime", now},
      {"CarSessionEnd", now},
      {"Bonus1NextTime", now},
      {"ChargeSubTime", now},
      {"RentGun", now},
      // Hours carry across the day, month and year ends.
      {"Bonus2NextTime", std::string("2026-12-31 22:15:05")},
      {"CarSession", std::string("2026-12-31 06:15:05")},
      {"Bonus3NextTime", std::string("2027-01-01 22:15:05")},
      {"Bonus4NextTime", std::string("2027-01-02 22:15:05")},
      {"NoOfFreeLoot", 0},
      {"NoOfDailyLoot", 0},
      {"NoOfTraining", 0},
      {"FreeRewardCoins", 0},
      {"FreeRewardPower", 0},
      {"FreeRewardGems", 0},
      {"DailyChallenge", 0},
  };
  for (const Case& c : cases) {
    auto it = prefs.values().find(c.key);
    // Stops at a missing key, because the next line dereferences the iterator.
    ASSERT_NE(it, prefs.values().end()) << c.key;
    EXPECT_EQ(it->second, c.value) << c.key;
  }
  // Catches keys written beyond the 34 listed.
  EXPECT_EQ(prefs.values().size(), std::size(cases));
}

TEST_F(FirstRunTest, ASecondStartWritesNothing) {
  Start();
  prefs.SetString("Sound", "Off");
  prefs.SetInt("Level", 9);
  // A start that merely filled in missing keys would bring this one back.
  prefs.DeleteKey("RateTime");
  date.Advance(3600);
  Start();
  EXPECT_EQ(prefs.GetString("Sound"), "Off");
  EXPECT_EQ(prefs.GetInt("Level"), 9);
  EXPECT_FALSE(prefs.HasKey("RateTime"));
}

TEST_F(FirstRunTest, RunsWhenItsObjectIsFirstActivated) {
  GameObject& o = rt.CreateObject("PrefSetUp");
  o.SetActive(false);
  o.AddComponent<PrefSetUpManager>();
  // Adding the component to an inactive object must not write yet; the activation below does it.
  EXPECT_FALSE(prefs.HasKey("FirstTime"));
  o.SetActive(true);
  EXPECT_EQ(prefs.GetInt("FirstTime"), 1);
}

}  // namespace
}  // namespace ps
