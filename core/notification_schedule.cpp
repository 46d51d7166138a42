/*
 * Keeps waiting notifications in the order they were added and sorts only the copy that All()
 * hands out. Ids count up from 1 and are not reused after Remove; an unknown id changes nothing.
 */
#include "core/notification_schedule.h"

#include <algorithm>

namespace ps {

void SortByDelivery(std::vector<PendingNotification>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    // Entries due at the same time fall through to the id.
    if (a.at != b.at) return a.at < b.at;
    return a.id < b.id;
  });
}

std::int64_t MemoryNotificationSchedule::Add(const PendingNotification& entry) {
  entries_.push_back(entry);
  entries_.back().id = nextId_++;
  return entries_.back().id;
}

void MemoryNotificationSchedule::SetReschedule(std::int64_t id, bool reschedule) {
  for (auto& e : entries_)
    if (e.id == id) e.reschedule = reschedule;
}

void MemoryNotificationSchedule::Remove(std::int64_t id) {
  std::erase_if(entries_, [id](const auto& e) { return e.id == id; });
}

std::vector<PendingNotification> MemoryNotificationSchedule::All() const {
  auto out = entries_;
  SortByDelivery(out);
  return out;
}

}  // namespace ps
