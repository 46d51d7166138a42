// Analytics events waiting to be sent to the studio's collector, oldest
// first. The app keeps them in the progress database so a run without a
// network sends them later; past kMaxAnalyticsEvents the oldest go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ps {

inline constexpr std::size_t kMaxAnalyticsEvents = 1000;

struct StoredEvent {
  std::int64_t id = 0;  // rising in the order the events came
  std::string json;     // one event object
};

class AnalyticsEvents {
 public:
  virtual ~AnalyticsEvents() = default;
  // Keeps the event; when kMaxAnalyticsEvents are kept already, the oldest goes.
  virtual void Append(const std::string& json) = 0;
  // At most `n` of the oldest.
  virtual std::vector<StoredEvent> Oldest(std::size_t n) const = 0;
  // Forgets every event up to and including `id` (they reached the collector).
  virtual void RemoveThrough(std::int64_t id) = 0;
  virtual std::size_t Count() const = 0;
};

// Held in memory only: for tests, and the runtime's own.
class MemoryAnalyticsEvents : public AnalyticsEvents {
 public:
  void Append(const std::string& json) override;
  std::vector<StoredEvent> Oldest(std::size_t n) const override;
  void RemoveThrough(std::int64_t id) override;
  std::size_t Count() const override { return events_.size(); }

 private:
  std::deque<StoredEvent> events_;
  std::int64_t nextId_ = 1;
};

}  // namespace ps
