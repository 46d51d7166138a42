// The notification schedule and the analytics events beside the prefs in
// the progress database: kept across a restart, bounded, and in memory only
// where the prefs cannot write either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/sqlite_events.h"
#include "platform/store/sqlite_prefs.h"
#include "platform/store/sqlite_schedule.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own. The tests stand in for a restart by closing the store on
// path_ at the end of a scope and opening the same path again.
class ServiceTablesTest : public ::testing::Test {
 protected:
  ServiceTablesTest() {
    std::string dir = (fs::temp_directory_path() / "parkshift-tables-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
    // ASSERT_NE returns from the function and cannot be used in a constructor, hence EXPECT_NE.
    EXPECT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    path_ = (dir_ / "progress.db").string();
  }
  ~ServiceTablesTest() override { fs::remove_all(dir_); }

  static PendingNotification Entry(const std::string& title, LocalDateTime at) {
    PendingNotification n;
    n.channel = "game_engagement";
    n.group = "game_engagement";
    n.title = title;
    n.body = "body of " + title;
    n.at = at;
    n.badge = 3;
    return n;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(ServiceTablesTest, ScheduleOutlivesTheRunAndKeepsPrefsApart) {
  {
    auto prefs = SqlitePrefs::Open(path_);
    prefs->SetInt("IsNotificationSet", 1);
    // Declared after prefs, so it is destroyed before the store it was built on. Both must be gone
    // before the reopen below, or that Open would find the store held.
    SqliteNotificationSchedule schedule(*prefs);
    const auto later = schedule.Add(Entry("Later", {2026, 12, 22, 13, 0, 0}));
    // Added after the 13:00 entry but due at 11:00, so the order checked below must come from the
    // time and not from insertion.
    schedule.Add(Entry("Sooner", {2026, 12, 22, 11, 0, 0}));
    const auto gone = schedule.Add(Entry("Gone", {2026, 12, 22, 12, 0, 0}));
    schedule.SetReschedule(later, true);
    schedule.Remove(gone);
  }
  auto prefs = SqlitePrefs::Open(path_);
  EXPECT_EQ(prefs->GetInt("IsNotificationSet"), 1);
  SqliteNotificationSchedule schedule(*prefs);
  const auto all = schedule.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].title, "Sooner");
  EXPECT_EQ(all[1].title, "Later");
  EXPECT_EQ(FormatDateTime(all[1].at), "2026-12-22 13:00:00");
  EXPECT_EQ(all[1].body, "body of Later");
  EXPECT_EQ(all[1].channel, "game_engagement");
  EXPECT_EQ(all[1].badge, 3);
  EXPECT_TRUE(all[1].reschedule);
  EXPECT_FALSE(all[0].reschedule);
  EXPECT_NE(schedule.Add(Entry("New", {2026, 12, 23, 0, 0, 0})), all[1].id) << "ids are not reused";
}

TEST_F(ServiceTablesTest, EventsOutliveTheRunAndAreBounded) {
  {
    auto prefs = SqlitePrefs::Open(path_);
    SqliteAnalyticsEvents events(*prefs);
    for (std::size_t i = 0; i < kMaxAnalyticsEvents + 5; ++i)
      events.Append("{\"n\":" + std::to_string(i) + "}");
    EXPECT_EQ(events.Count(), kMaxAnalyticsEvents);
    // Of the events numbered from 0, the five over the limit push out 0 to 4. Oldest(2) then
    // returns 5 and 6, and removing through the id of 6 leaves 7 as the oldest.
    events.RemoveThrough(events.Oldest(2).back().id);  // two reached the collector
  }
  auto prefs = SqlitePrefs::Open(path_);
  SqliteAnalyticsEvents events(*prefs);
  EXPECT_EQ(events.Count(), kMaxAnalyticsEvents - 2);
  const auto oldest = events.Oldest(1);
  ASSERT_EQ(oldest.size(), 1u);
  EXPECT_EQ(oldest[0].json, "{\"n\":7}") << "the five oldest went for room, two were sent";
}

TEST_F(ServiceTablesTest, AStoreHeldElsewhereKeepsThemInMemoryOnly) {
  // Stays open for the whole test, so the Open in the scope below gets a copy that cannot write
  // the file.
  auto holder = SqlitePrefs::Open(path_);
  {
    auto copy = SqlitePrefs::Open(path_);
    ASSERT_TRUE(copy->held_elsewhere());
    SqliteNotificationSchedule schedule(*copy);
    SqliteAnalyticsEvents events(*copy);
    schedule.Add(Entry("Copy", {2026, 12, 22, 11, 0, 0}));
    events.Append("{}");
    EXPECT_EQ(schedule.All().size(), 1u) << "this run still has it";
    EXPECT_EQ(events.Count(), 1u);
  }
  // Read through the store that owns the file: an entry or event that had leaked from the copy to
  // disk would show up here.
  SqliteNotificationSchedule schedule(*holder);
  SqliteAnalyticsEvents events(*holder);
  EXPECT_TRUE(schedule.All().empty());
  EXPECT_EQ(events.Count(), 0u);
}

}  // namespace
}  // namespace ps
