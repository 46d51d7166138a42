/*
 * Exercises the score and achievement records kept in a preferences store, and the cleaning of
 * player names. Each records test starts with a fresh in-memory store, writes through the records
 * object and reads back through it, or looks at the stored text itself. The name test is a plain
 * table of raw and cleaned pairs.
 */
#include "platform/gamesvc/local_records.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/memory_prefs.h"
#include "platform/gamesvc/player_name.h"

namespace ps::gamesvc {
namespace {

TEST(LocalRecordsTest, EachNameKeepsItsBestAndTheListIsBestFirst) {
  MemoryPrefs prefs;
  LocalRecords records(prefs);
  records.AddScore("B", "Ana", 300);
  records.AddScore("B", "Bo", 700);
  records.AddScore("B", "Ana", 200);  // lower: kept out
  records.AddScore("B", "Cy", 300);   // ties Ana, who was there first
  records.AddScore("Other", "Ana", 5000);
  const auto top = records.TopScores("B", "Ana", 10);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].playerName, "Bo");
  EXPECT_EQ(top[0].score, 700);
  EXPECT_EQ(top[1].playerName, "Ana");
  EXPECT_EQ(top[1].score, 300);
  EXPECT_TRUE(top[1].isLocalPlayer);
  EXPECT_EQ(top[2].playerName, "Cy");
  EXPECT_EQ(top[2].rank, 3);
  // The last argument caps the list: three names are stored and two come back.
  EXPECT_EQ(records.TopScores("B", "Ana", 2).size(), 2u);
}

TEST(LocalRecordsTest, TheStoreKeepsAtMostItsBoundTheLowestGoing) {
  MemoryPrefs prefs;
  LocalRecords records(prefs);
  // The <= adds one name more than the bound, with scores from 1 up to the bound plus 1. Dropping
  // the 1 leaves 2 as the lowest.
  for (std::size_t i = 0; i <= kMaxLocalNames; ++i)
    records.AddScore("B", "P" + std::to_string(i), static_cast<long long>(i) + 1);
  const auto top = records.TopScores("B", "", 1000);
  ASSERT_EQ(top.size(), kMaxLocalNames);
  EXPECT_EQ(top.back().score, 2) << "the lowest, 1, went";
}

TEST(LocalRecordsTest, AnUnreadableStoreCountsAsEmptyIsLoggedOnceAndIsWrittenOver) {
  MemoryPrefs prefs;
  prefs.SetString("GameServicesScores", "{not json");
  // Valid JSON but the wrong shape: the achievements are stored as an array, as the check on the
  // written text below shows.
  prefs.SetString("GameServicesAchievements", "{\"an\": \"object\"}");
  log::Capture log;
  LocalRecords records(prefs);
  EXPECT_TRUE(records.TopScores("B", "", 10).empty());
  // Read again to show that a repeated read adds no second log line.
  EXPECT_TRUE(records.TopScores("B", "", 10).empty());
  EXPECT_FALSE(records.Unlocked("A"));
  records.AddScore("B", "Ana", 10);
  records.Unlock("A");
  // A repeated unlock must not add a second entry to the stored array.
  records.Unlock("A");
  EXPECT_EQ(records.TopScores("B", "", 10).size(), 1u);
  EXPECT_TRUE(records.Unlocked("A"));
  EXPECT_EQ(prefs.GetString("GameServicesAchievements"), "[\"A\"]");
  EXPECT_EQ(log.lines().size(), 2u) << "one line for each unreadable value";
}

TEST(PlayerNameTest, NamesAreCutToWhatTheLeaderboardShows) {
  // Runs of spaces become one and the ends are trimmed. Characters not allowed are dropped while
  // their neighbours stay, so the escape sequence leaves "31m" behind. The 26 letters are cut to
  // 20, and a name with nothing left becomes "Player".
  const std::pair<const char*, const char*> cases[] = {
      {"ana", "ana"},
      {"  Ana   Lee ", "Ana Lee"},
      {"<script>alert(1)</script>", "scriptalert1script"},
      {"rob\n\x1b[31m", "rob31m"},
      {"ÄÖÜ", "Player"},
      {"", "Player"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
      {"a-b_c.d", "a-b_c.d"},
  };
  for (const auto& [raw, clean] : cases) EXPECT_EQ(CleanPlayerName(raw), clean) << raw;
}

}  // namespace
}  // namespace ps::gamesvc
