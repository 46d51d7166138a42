/*
 * A bounded in-memory queue that drops its oldest events when full; RemoveThrough clears a batch
 * read with Oldest.
 */
#include "core/analytics_events.h"

namespace ps {

void MemoryAnalyticsEvents::Append(const std::string& json) {
  while (events_.size() >= kMaxAnalyticsEvents) events_.pop_front();
  events_.push_back({nextId_++, json});
}

std::vector<StoredEvent> MemoryAnalyticsEvents::Oldest(std::size_t n) const {
  std::vector<StoredEvent> out;
  for (const auto& e : events_) {
    if (out.size() >= n) break;
    out.push_back(e);
  }
  return out;
}

// Ids rise from front to back, so stopping at the first larger one misses none.
void MemoryAnalyticsEvents::RemoveThrough(std::int64_t id) {
  while (!events_.empty() && events_.front().id <= id) events_.pop_front();
}

}  // namespace ps
