// The notification schedule in the progress database: a table of its own
// ("notifications") in the prefs' file, mirrored in memory. While the prefs
// cannot write (another game holds the file, the disk refuses) it runs from
// memory, as they do, and says so once in the log.
#pragma once

#include "core/notification_schedule.h"

namespace ps {

class SqlitePrefs;

class SqliteNotificationSchedule : public NotificationSchedule {
 public:
  explicit SqliteNotificationSchedule(SqlitePrefs& prefs);

  std::int64_t Add(const PendingNotification& entry) override;
  void SetReschedule(std::int64_t id, bool reschedule) override;
  void Remove(std::int64_t id) override;
  std::vector<PendingNotification> All() const override;

 private:
  void Failed(const char* what);

  SqlitePrefs& prefs_;
  std::vector<PendingNotification> entries_;
  std::int64_t nextId_ = 1;  // for entries kept in memory only
};

}  // namespace ps
