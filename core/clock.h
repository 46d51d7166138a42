// The three clocks: game time (scaled, frozen at scale 0), unscaled real
// time, and the local date and time. The runtime advances the first two by
// the frame delta it is given, so tests and headless runs decide how fast
// time passes; the date-time source is swappable for the same reason.
#pragma once

#include <cstdint>

#include "core/date_time.h"

namespace ps {

struct Clock {
  double time = 0;          // game seconds since start
  double unscaledTime = 0;  // real seconds since start
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 0.1f;  // a stalled frame does not jump the world
  std::uint64_t frameCount = 0;
};

class DateTimeSource {
 public:
  virtual ~DateTimeSource() = default;
  virtual LocalDateTime Now() const = 0;
};

// The machine's local date and time.
class SystemDateTime : public DateTimeSource {
 public:
  LocalDateTime Now() const override;
};

// A date and time that moves only when told to; for tests.
class FakeDateTime : public DateTimeSource {
 public:
  explicit FakeDateTime(LocalDateTime start) : now_(start) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime t) { now_ = t; }
  void Advance(long long seconds) { now_ = AddSeconds(now_, seconds); }

 private:
  LocalDateTime now_;
};

}  // namespace ps
