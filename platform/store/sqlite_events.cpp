/*
 * Keeps a queue of events in memory and copies its changes to a database table when there is a
 * connection. The constructor loads what an earlier run left, Append adds at the back, and
 * RemoveThrough drops from the front of the queue and from the table. Ids only grow, which keeps
 * both in the same order, and a failed write is logged while the queue carries on.
 */
#include "platform/store/sqlite_events.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/log.h"
#include "platform/store/sqlite_prefs.h"
#include "platform/store/sqlite_table.h"

namespace ps {
namespace {

using sqlite_table::Statement;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events (id INTEGER PRIMARY KEY, json TEXT NOT NULL)";

}  // namespace

SqliteAnalyticsEvents::SqliteAnalyticsEvents(SqlitePrefs& prefs) : prefs_(prefs) {
  sqlite3* db = prefs_.connection();
  if (!db) return;
  if (!sqlite_table::Run(db, kSchema)) {
    Failed("cannot make its table");
    return;
  }
  Statement s(db, "SELECT id, json FROM analytics_events ORDER BY id");
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    events_.push_back({s.Int(0), s.Text(1)});
    // New ids start one past the highest stored; the floor of 1 leaves 0 free to mean "not
    // written" in Append.
    nextId_ = std::max(nextId_, events_.back().id + 1);
  }
  if (rc != SQLITE_DONE) Failed("cannot read its table");
  // A file written with a larger bound keeps only the newest.
  if (events_.size() > kMaxAnalyticsEvents)
    RemoveThrough(events_[events_.size() - kMaxAnalyticsEvents - 1].id);
}

void SqliteAnalyticsEvents::Failed(const char* what) {
  log::ErrorOnce("events.db",
                 std::string("analytics events: ") + what + "; unsent events live in memory only");
}

void SqliteAnalyticsEvents::Append(const std::string& json) {
  std::int64_t id = 0;
  if (sqlite3* db = prefs_.connection()) {
    Statement s(db, "INSERT INTO analytics_events (id, json) VALUES (?, ?)");
    s.Bind(1, nextId_);
    s.Bind(2, json);
    if (s.Step() == SQLITE_DONE)
      id = nextId_;
    else
      Failed("cannot write");
  }
  // An event that could not be stored still takes an id, so order and removal work the same for
  // it.
  if (id == 0) id = nextId_;
  nextId_ = id + 1;
  events_.push_back({id, json});
  if (events_.size() > kMaxAnalyticsEvents) RemoveThrough(events_.front().id);
}

std::vector<StoredEvent> SqliteAnalyticsEvents::Oldest(std::size_t n) const {
  std::vector<StoredEvent> out(
      events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(n, events_.size())));
  return out;
}

// Taking the id by value matters: Append passes the front element's id, and that element is popped
// here.
void SqliteAnalyticsEvents::RemoveThrough(std::int64_t id) {
  while (!events_.empty() && events_.front().id <= id) events_.pop_front();
  DeleteThrough(id);
}

void SqliteAnalyticsEvents::DeleteThrough(std::int64_t id) {
  if (sqlite3* db = prefs_.connection()) {
    Statement s(db, "DELETE FROM analytics_events WHERE id <= ?");
    s.Bind(1, id);
    if (s.Step() != SQLITE_DONE) Failed("cannot write");
  }
}

}  // namespace ps
