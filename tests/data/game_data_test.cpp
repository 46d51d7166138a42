/*
 * Exercises the player-data accessors against an in-memory preference store, so both sides of each
 * value can be seen. Some tests write through a setter and inspect the raw key and value, while
 * others plant raw values and read them through a getter. This split catches a misspelled key that
 * a plain round trip would miss, since setter and getter could agree on the wrong one. The
 * accessors are static and reach the store through the runtime, so the fixture must attach it
 * before the first call. Static fields such as the current mode live outside the store and outlast
 * a single test.
 */
#include "data/game_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/runtime.h"

namespace ps {
namespace {

class GameDataTest : public ::testing::Test {
 protected:
  // The body runs once both members below are built, so the runtime receives a live store.
  // GoogleTest makes a new fixture for each test, which therefore starts with no keys.
  GameDataTest() { rt.SetPrefs(&prefs); }
  Runtime rt;
  MemoryPrefs prefs;
};

TEST_F(GameDataTest, EmptyStoreReadsAsAFreshPlayer) {
  EXPECT_EQ(GameData::GetLevel(), 1);
  EXPECT_EQ(GameData::GetVehicleNo(), 1);
  EXPECT_EQ(GameData::GetCarMode(), 1);
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(GameData::GetTotalScore(), 0);
  EXPECT_EQ(GameData::GetComeFrom(), "");
  EXPECT_FALSE(GameData::canSavePlayer());
  EXPECT_TRUE(GameData::IsLevelUnlock(1, 1));
  EXPECT_FALSE(GameData::IsLevelUnlock(2, 1));
  EXPECT_TRUE(GameData::IsVehicleUnlock(1, 1));
  EXPECT_TRUE(GameData::IsVehicleUnlock(1, 2));
  EXPECT_FALSE(GameData::IsVehicleUnlock(2, 1));
  EXPECT_EQ(GameData::SteeringPos(), -1);
  EXPECT_EQ(GameData::GetMode(), 1);
  EXPECT_TRUE(prefs.values().empty()) << "reading must not write";
}

// Each setter must land under exactly the key saved data uses, with the
// value form the readers expect.
TEST_F(GameDataTest, SettersWriteTheSavedKeys) {
  struct Case {
    const char* key;
    std::function<void()> write;
    // Holds a number or a string, and the comparison covers the form too: a flag saved as the
    // number 1 would not match "true".
    MemoryPrefs::Value expected;
  };
  const Case cases[] = {
      {"Coins", [] { GameData::SetCoins(250); }, 250},
      {"Level", [] { GameData::SetLevel(7); }, 7},
      {"Vehicle", [] { GameData::SetVehicleNo(4); }, 4},
      {"CarMode", [] { GameData::SetCarMode(2); }, 2},
      {"ComeFrom", [] { GameData::SetComeFrom("Com"); }, std::string("Com")},
      {"TotalScore", [] { GameData::SetTotalScore(9000); }, 9000},
      {"LevelBest3OffMode1", [] { GameData::SetLevelBest(100, 3, 1); }, 100},
      {"CurrentLevelStar3OfMode1", [] { GameData::SetCurrentLevelStar(3, 2, 1); }, 2},
      {"IsLevelUnlock3OfMode1", [] { GameData::UnlockLevel(3, 1); }, std::string("true")},
      {"IsVehicleUnlock4OfMode2", [] { GameData::UnLockVehicle(4, 2); }, std::string("true")},
      {"WatchNTypeOf5Level", [] { GameData::SetAlreadyWatchVideo(5, 1, "Level"); }, 1},
      {"WatchNTypeOf2Car", [] { GameData::SetAlreadyWatchVideo(2, 3, "Car"); }, 3},
      {"CanSavedPlayer", [] { GameData::SetCanSavePlayerTo("false"); }, std::string("false")},
      {"Mode", [] { GameData::SetMode(2); }, 2},
      {"IsNeverRate", [] { GameData::SetNeverRate(); }, std::string("true")},
      {"IsRated", [] { GameData::SetIsRated(); }, std::string("true")},
      {"SteeringPos", [] { GameData::ChangeSteeringTo(3); }, 3},
      {"IsCarSession", [] { GameData::SetCarSessionTo(1); }, 1},
      {"LevelBest-2OffMode10", [] { GameData::SetLevelBest(5, -2, 10); }, 5},
  };
  for (const Case& c : cases) {
    // Emptied before each row so that the size check below proves the setter wrote its one key and
    // nothing else.
    prefs.DeleteAll();
    c.write();
    ASSERT_EQ(prefs.values().size(), 1u) << c.key;
    auto it = prefs.values().find(c.key);
    ASSERT_NE(it, prefs.values().end()) << "expected key " << c.key;
    EXPECT_EQ(it->second, c.expected) << c.key;
  }
}

// The menu's and the daily reward's payouts go through these too.
TEST_F(GameDataTest, AdditionsHoldAtTheIntsLimits) {
  struct Case {
    const char* key;
    int start;
    int delta;
    // Gives adders with different arguments one shape, so a single loop can check both the
    // returned and the stored sum.
    std::function<int(int)> add;
    int expected;
  };
  const auto coins = [](int d) { return GameData::AddCoins(d); };
  const auto total = [](int d) { return GameData::AddTotalScore(d); };
  const auto level_videos = [](int d) { return GameData::AddAlreadyWatchVideo(5, d, "Level"); };
  const auto car_videos = [](int d) { return GameData::AddAlreadyWatchVideo(2, d, "Car"); };
  // Sums past either end of int must stop there: 2147481000 + 48000 is 45353 over INT_MAX, so
  // INT_MAX is expected.
  const Case cases[] = {
      {"Coins", 40, 10, coins, 50},
      {"Coins", INT_MAX, 1, coins, INT_MAX},
      {"Coins", INT_MAX - 100, 500, coins, INT_MAX},
      {"Coins", INT_MIN, -1, coins, INT_MIN},
      {"TotalScore", INT_MAX, 1, total, INT_MAX},
      {"TotalScore", 2147481000, 48000, total, INT_MAX},
      {"WatchNTypeOf5Level", INT_MAX, 1, level_videos, INT_MAX},
      {"WatchNTypeOf2Car", INT_MAX, 1, car_videos, INT_MAX},
      {"WatchNTypeOf2Car", 2, 1, car_videos, 3},
  };
  for (const Case& c : cases) {
    prefs.SetInt(c.key, c.start);
    EXPECT_EQ(c.add(c.delta), c.expected) << c.key << " " << c.start << " + " << c.delta;
    EXPECT_EQ(prefs.GetInt(c.key), c.expected) << c.key << " " << c.start << " + " << c.delta;
  }
  // The last coin row left INT_MIN under "Coins"; without clearing it, the sum below would not
  // start from an absent key.
  prefs.DeleteAll();
  EXPECT_EQ(GameData::AddCoins(7), 7) << "an absent count starts at 0";
}

TEST_F(GameDataTest, OnlyTheExactWordTrueUnlocks) {
  // Near misses in case, trailing space or wording must all read as locked. The numbers used are
  // above 1, because lower ones are open whatever is stored.
  for (const char* stored : {"True", "TRUE", "1", "yes", "true ", ""}) {
    prefs.SetString("IsLevelUnlock4OfMode1", stored);
    prefs.SetString("IsVehicleUnlock3OfMode1", stored);
    prefs.SetString("CanSavedPlayer", stored);
    EXPECT_FALSE(GameData::IsLevelUnlock(4, 1)) << '"' << stored << '"';
    EXPECT_FALSE(GameData::IsVehicleUnlock(3, 1)) << '"' << stored << '"';
    EXPECT_FALSE(GameData::canSavePlayer()) << '"' << stored << '"';
  }
  // Overwrites the empty string left by the loop's last pass, so the same keys now turn to open.
  GameData::UnlockLevel(4, 1);
  GameData::SetCanSavePlayerTo("true");
  EXPECT_TRUE(GameData::IsLevelUnlock(4, 1));
  EXPECT_TRUE(GameData::canSavePlayer());
}

TEST_F(GameDataTest, NumbersBelowTwoAreAlwaysOpenWithoutReading) {
  // A store that would say "locked" for these keys must not be consulted.
  prefs.SetString("IsLevelUnlock0OfMode1", "false");
  for (int n : {1, 0, -3}) {
    EXPECT_TRUE(GameData::IsLevelUnlock(n, 1)) << n;
    EXPECT_TRUE(GameData::IsVehicleUnlock(n, 2)) << n;
  }
}

// A stored 0 for level or vehicle reads as 1, just like a missing key, but the car mode keeps its
// 0 and defaults to 1 only when absent. One shared fallback rule would break one of the two.
TEST_F(GameDataTest, StoredZeroesAndAbsenceDiffer) {
  prefs.SetInt("Level", 0);
  prefs.SetInt("Vehicle", 0);
  EXPECT_EQ(GameData::GetLevel(), 1);
  EXPECT_EQ(GameData::GetVehicleNo(), 1);
  prefs.SetInt("CarMode", 0);
  EXPECT_EQ(GameData::GetCarMode(), 0) << "a stored 0 selects the other family";
}

// Best scores use "OffMode" in their key and stars use "OfMode". Correcting either spelling would
// orphan values already saved.
TEST_F(GameDataTest, BestAndStarKeysAreSpelledApart) {
  GameData::SetLevelBest(100, 3, 1);
  EXPECT_EQ(GameData::GetLevelBest(3, 1), 100);
  EXPECT_FALSE(prefs.HasKey("LevelBest3OfMode1"));
  GameData::SetCurrentLevelStar(3, 3, 1);
  GameData::SetCurrentLevelStar(3, 1, 1);
  EXPECT_EQ(GameData::GetCurrentLevelStar(3, 1), 1) << "fewer stars replace more";
  EXPECT_FALSE(prefs.HasKey("CurrentLevelStar3OffMode1"));
}

// The count's key carries the car number but no mode, so a value written under mode 1 is found
// under mode 2.
TEST_F(GameDataTest, VideoCountForACarIsSharedByBothFamilies) {
  GameData::SetCarMode(1);
  GameData::SetAlreadyWatchVideo(2, 1, "Car");
  GameData::SetCarMode(2);
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Car"), 1);
}

TEST_F(GameDataTest, ModeSetterUpdatesTheRunValueButGetterReadsTheStore) {
  // Set by hand because this static may still hold a value from an earlier test in the same
  // process; it is put back to 1 at the end.
  GameData::currentMode = 1;
  GameData::SetMode(3);
  EXPECT_EQ(GameData::currentMode, 3);
  prefs.SetInt("Mode", 5);
  EXPECT_EQ(GameData::GetMode(), 5);
  EXPECT_EQ(GameData::currentMode, 3);
  GameData::currentMode = 1;
}

TEST_F(GameDataTest, SavePointPoseIsTheObjectsWorldPose) {
  // The parent's 90 degree yaw turns the child's local (0, 0, 2) into world (2, 0, 0); added to
  // (10, 0, 5) that gives (12, 0, 5). Saving the local pose instead would give x 0 and no turn.
  GameObject& parent = rt.CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 5});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  GameObject& point = rt.CreateObject("savePoint", &parent);
  point.transform().SetLocalPosition({0, 0, 2});
  GameData::SetSavePointData(point);
  EXPECT_NEAR(GameData::savedposition.x, 12, 1e-4);
  EXPECT_NEAR(GameData::savedposition.z, 5, 1e-4);
  EXPECT_LT(Angle(GameData::savedRotation, Quat::Euler(0, 90, 0)), 0.01f);
  EXPECT_TRUE(prefs.values().empty()) << "the pose is not stored";
}

}  // namespace
}  // namespace ps
