/*
 * Loads the notifications table into entries_ once, at construction, and from then on answers
 * reads from that copy. Each change goes to entries_ and, when the prefs have a writable
 * connection, to the table as well. The connection is asked for again on each call, so a closed
 * store turns later calls into memory-only ones. A failed statement is logged and the change in
 * memory stands.
 */
#include "platform/store/sqlite_schedule.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/log.h"
#include "platform/store/sqlite_prefs.h"
#include "platform/store/sqlite_table.h"

namespace ps {
namespace {

using sqlite_table::Statement;

// id is an alias of SQLite's rowid, so an INSERT that leaves it out is given one.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notifications ("
    "id INTEGER PRIMARY KEY, channel TEXT NOT NULL, grp TEXT NOT NULL, title TEXT NOT NULL, "
    "body TEXT NOT NULL, at TEXT NOT NULL, badge INTEGER NOT NULL, reschedule INTEGER NOT NULL, "
    "small_icon TEXT NOT NULL, large_icon TEXT NOT NULL)";

}  // namespace

SqliteNotificationSchedule::SqliteNotificationSchedule(SqlitePrefs& prefs) : prefs_(prefs) {
  sqlite3* db = prefs_.connection();
  if (!db) return;
  if (!sqlite_table::Run(db, kSchema)) {
    Failed("cannot make its table");
    return;
  }
  // The column numbers in the loop below follow the order of this list.
  Statement s(db,
              "SELECT id, channel, grp, title, body, at, badge, reschedule, small_icon, "
              "large_icon FROM notifications");
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    PendingNotification n;
    n.id = s.Int(0);
    n.channel = s.Text(1);
    n.group = s.Text(2);
    n.title = s.Text(3);
    n.body = s.Text(4);
    const auto at = ParseDateTime(s.Text(5));
    // Clamped while still 64-bit, so the cast to int cannot wrap: 5000000000 becomes 1073741824.
    n.badge = static_cast<int>(std::clamp<std::int64_t>(s.Int(6), -1, 1 << 30));
    n.reschedule = s.Int(7) != 0;
    n.smallIcon = s.Text(8);
    n.largeIcon = s.Text(9);
    // Raised before the time is checked, so a dropped row's id counts too: ids 3 and 7 leave it at
    // 8.
    nextId_ = std::max(nextId_, n.id + 1);
    if (!at) {
      log::ErrorOnce("schedule.at", "a scheduled notification with an unreadable time is dropped");
      Remove(n.id);
      continue;
    }
    n.at = *at;
    entries_.push_back(std::move(n));
  }
  // Rows read before the error stay in entries_.
  if (rc != SQLITE_DONE) Failed("cannot read its table");
}

// Changes no state, so the next call tries the table again.
void SqliteNotificationSchedule::Failed(const char* what) {
  log::ErrorOnce("schedule.db", std::string("notification schedule: ") + what +
                                    "; scheduled notifications live in memory only");
}

std::int64_t SqliteNotificationSchedule::Add(const PendingNotification& entry) {
  PendingNotification n = entry;
  n.id = 0;
  if (sqlite3* db = prefs_.connection()) {
    Statement s(db,
                "INSERT INTO notifications (channel, grp, title, body, at, badge, reschedule, "
                "small_icon, large_icon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, n.channel);
    s.Bind(2, n.group);
    s.Bind(3, n.title);
    s.Bind(4, n.body);
    s.Bind(5, FormatDateTime(n.at));
    s.Bind(6, static_cast<std::int64_t>(n.badge));
    s.Bind(7, static_cast<std::int64_t>(n.reschedule ? 1 : 0));
    s.Bind(8, n.smallIcon);
    s.Bind(9, n.largeIcon);
    if (s.Step() == SQLITE_DONE)
      n.id = sqlite3_last_insert_rowid(db);
    else
      Failed("cannot write");
  }
  // Still 0 when there was no connection or the insert failed.
  if (n.id == 0) n.id = nextId_;
  nextId_ = std::max(nextId_, n.id + 1);
  entries_.push_back(n);
  return n.id;
}

void SqliteNotificationSchedule::SetReschedule(std::int64_t id, bool reschedule) {
  for (auto& e : entries_)
    if (e.id == id) e.reschedule = reschedule;
  // An id without a row still ends in SQLITE_DONE, so it is not reported as a failure.
  if (sqlite3* db = prefs_.connection()) {
    Statement s(db, "UPDATE notifications SET reschedule = ? WHERE id = ?");
    s.Bind(1, static_cast<std::int64_t>(reschedule ? 1 : 0));
    s.Bind(2, id);
    if (s.Step() != SQLITE_DONE) Failed("cannot write");
  }
}

void SqliteNotificationSchedule::Remove(std::int64_t id) {
  std::erase_if(entries_, [id](const auto& e) { return e.id == id; });
  if (sqlite3* db = prefs_.connection()) {
    Statement s(db, "DELETE FROM notifications WHERE id = ?");
    s.Bind(1, id);
    if (s.Step() != SQLITE_DONE) Failed("cannot write");
  }
}

std::vector<PendingNotification> SqliteNotificationSchedule::All() const {
  // Sorts a copy, so entries_ keeps its own order.
  auto out = entries_;
  SortByDelivery(out);
  return out;
}

}  // namespace ps
