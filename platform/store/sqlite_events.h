// Analytics events in the progress database: a table of their own
// ("analytics_events") in the prefs' file, mirrored in memory and held to
// kMaxAnalyticsEvents, the oldest going first. While the prefs cannot write
// it runs from memory, as they do, and says so once in the log.
#pragma once

#include <deque>

#include "core/analytics_events.h"

namespace ps {

class SqlitePrefs;

class SqliteAnalyticsEvents : public AnalyticsEvents {
 public:
  explicit SqliteAnalyticsEvents(SqlitePrefs& prefs);

  void Append(const std::string& json) override;
  std::vector<StoredEvent> Oldest(std::size_t n) const override;
  void RemoveThrough(std::int64_t id) override;
  std::size_t Count() const override { return events_.size(); }

 private:
  void Failed(const char* what);
  void DeleteThrough(std::int64_t id);

  SqlitePrefs& prefs_;
  std::deque<StoredEvent> events_;
  std::int64_t nextId_ = 1;
};

}  // namespace ps
