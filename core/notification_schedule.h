// Local notifications waiting for their delivery time. The schedule outlives
// the run (the app keeps it in the progress database), so one that came due
// while the game was closed is still known at the next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace ps {

struct PendingNotification {
  std::int64_t id = 0;  // given by the schedule
  std::string channel;  // the channel id it is posted on
  std::string group;
  std::string title, body;
  LocalDateTime at;  // delivery time, local
  int badge = -1;    // -1: none
  // Kept with the entry; every entry outlives the run either way.
  bool reschedule = false;
  std::string smallIcon, largeIcon;  // empty: the service's own
};

class NotificationSchedule {
 public:
  virtual ~NotificationSchedule() = default;
  // Keeps `entry` and returns its id (its own id is ignored).
  virtual std::int64_t Add(const PendingNotification& entry) = 0;
  virtual void SetReschedule(std::int64_t id, bool reschedule) = 0;
  virtual void Remove(std::int64_t id) = 0;
  // Every entry, earliest delivery first (then by id).
  virtual std::vector<PendingNotification> All() const = 0;
};

// Held in memory only: for tests, and the runtime's own schedule.
class MemoryNotificationSchedule : public NotificationSchedule {
 public:
  std::int64_t Add(const PendingNotification& entry) override;
  void SetReschedule(std::int64_t id, bool reschedule) override;
  void Remove(std::int64_t id) override;
  std::vector<PendingNotification> All() const override;

 private:
  std::vector<PendingNotification> entries_;
  std::int64_t nextId_ = 1;
};

// Earliest delivery first, then by id: the order All() hands entries out in.
void SortByDelivery(std::vector<PendingNotification>& entries);

}  // namespace ps
