// Local date-times as the game saves them: text of the one form
// "YYYY-MM-DD HH:MM:SS" (local time, no zone). The arithmetic is plain
// calendar arithmetic, so results do not depend on the machine's time zone or
// daylight saving; only FromTimeT consults the zone.
#pragma once

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace ps {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Field order makes member-wise comparison chronological.
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// "2026-12-22 21:04:55"; years are written with four digits (0000-9999).
std::string FormatDateTime(const LocalDateTime& t);

// Accepts only the form FormatDateTime writes, with a real calendar date.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

// These expect a valid date-time (as ParseDateTime returns) and roll over
// days, months and years, leap days included.
LocalDateTime AddSeconds(const LocalDateTime& t, long long seconds);
LocalDateTime AddHours(const LocalDateTime& t, int hours);
// to - from, in seconds; negative when `to` is earlier.
long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

// The wall-clock reading of `t` in the machine's local time zone.
LocalDateTime FromTimeT(std::time_t t);

}  // namespace ps
