/*
 * Exercises a local date and time value: its text form, calendar arithmetic, differences in
 * seconds and conversion from the system clock. Most cases are written as text and go through the
 * parser, so the parsing tests support the others. The arithmetic ignores time zones; just the
 * final test depends on one, and it sets the zone itself and puts the old one back.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ps {
namespace {

// Turns text into a value for the other tests. Text that does not parse is reported, and a default
// value is returned so that the test can carry on to its next case.
LocalDateTime At(std::string_view text) {
  std::optional<LocalDateTime> t = ParseDateTime(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(LocalDateTime{});
}

TEST(DateTimeTest, FormatAndParseRoundTrip) {
  struct Case {
    const char* text;
    LocalDateTime value;
  };
  const Case cases[] = {
      {"2026-12-22 21:04:55", {2026, 12, 22, 21, 4, 55}},
      {"2026-01-02 03:04:05", {2026, 1, 2, 3, 4, 5}},
      {"2024-02-29 00:00:00", {2024, 2, 29, 0, 0, 0}},
      {"2000-02-29 23:59:59", {2000, 2, 29, 23, 59, 59}},
      {"0001-01-01 00:00:00", {1, 1, 1, 0, 0, 0}},
      {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Formatting and parsing are each compared with the listed value, not merely with one another,
    // so two errors that cancel out would still be noticed.
    EXPECT_EQ(FormatDateTime(c.value), c.text);
    std::optional<LocalDateTime> parsed = ParseDateTime(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.value);
  }
}

TEST(DateTimeTest, ParseRejectsAnythingButTheOneForm) {
  const char* cases[] = {
      "",
      "2026-12-22",
      "2026-12-22T21:04:55",   // ISO 'T' is not the stored form
      "2026/12/22 21:04:55",   // wrong date separators
      "2026-12-22 21.04.55",   // wrong time separators
      "2026-12-22  21:04:5",   // right length, fields shifted
      "2026-1-22 21:04:55",    // not zero-padded
      "+026-12-22 21:04:55",   // sign in a digit field
      "2026-12-22 21:04:5x",   // non-digit
      "2026-12-22 21:04:55 ",  // trailing text
      "2026-12-22 21:04:55Z",  // zone suffix
      " 2026-12-22 21:04:55",  // leading space
      "2026-02-29 12:00:00",   // not a leap year
      "1900-02-29 12:00:00",   // century, not a leap year
      "2026-04-31 12:00:00",   // 30-day month
      "2026-00-10 12:00:00",
      "2026-13-10 12:00:00",
      "2026-12-00 12:00:00",
      "2026-12-32 12:00:00",
      "2026-12-22 24:00:00",
      "2026-12-22 23:60:00",
      "2026-12-22 23:59:60",  // no leap seconds
  };
  for (const char* text : cases) {
    // Rejection must be an empty optional: a day such as 31 April is not to be moved to 1 May.
    EXPECT_EQ(ParseDateTime(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(DateTimeTest, AddHoursRollsOverCalendar) {
  struct Case {
    const char* from;
    int hours;
    const char* to;
  };
  const Case cases[] = {
      {"2026-12-22 21:04:55", 0, "2026-12-22 21:04:55"},
      {"2026-12-31 23:30:00", 1, "2027-01-01 00:30:00"},   // year end
      {"2027-01-01 00:30:00", -1, "2026-12-31 23:30:00"},  // and back
      {"2026-01-31 22:00:00", 3, "2026-02-01 01:00:00"},   // 31-day month
      {"2026-04-30 23:00:00", 1, "2026-05-01 00:00:00"},   // 30-day month
      {"2026-02-28 23:00:00", 1, "2026-03-01 00:00:00"},   // no leap day
      {"2024-02-28 23:00:00", 1, "2024-02-29 00:00:00"},   // onto the leap day
      {"2024-02-29 23:00:00", 1, "2024-03-01 00:00:00"},   // off it
      {"2024-03-01 00:00:00", -24, "2024-02-29 00:00:00"},
      {"2100-02-28 23:00:00", 1, "2100-03-01 00:00:00"},  // century, no leap day
      {"2000-02-28 23:00:00", 1, "2000-02-29 00:00:00"},  // 400-year leap day
      {"2024-01-01 00:00:00", 366 * 24, "2025-01-01 00:00:00"},
      {"1970-01-01 00:00:00", -1, "1969-12-31 23:00:00"},  // before the epoch
      {"2026-03-29 01:30:00", 1, "2026-03-29 02:30:00"},   // a DST change day: plain arithmetic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.hours) + "h");
    const LocalDateTime from = At(c.from);
    const LocalDateTime to = AddHours(from, c.hours);
    EXPECT_EQ(FormatDateTime(to), c.to);
    // Links the two functions: the distance back must be the hours that were added, with the sign
    // kept. The LL suffix does the product in 64 bits, matching the other side.
    EXPECT_EQ(SecondsBetween(from, to), c.hours * 3600LL);
  }
}

TEST(DateTimeTest, AddSecondsCarriesIntoEveryField) {
  EXPECT_EQ(FormatDateTime(AddSeconds(At("2026-12-31 23:59:59"), 1)), "2027-01-01 00:00:00");
  EXPECT_EQ(FormatDateTime(AddSeconds(At("2027-01-01 00:00:00"), -1)), "2026-12-31 23:59:59");
  // Done by parts: 5 s give 21:05:00, 3 hours pass midnight to 00:05:00 on the 23rd, and 3 days
  // lead to the 26th.
  EXPECT_EQ(FormatDateTime(AddSeconds(At("2026-12-22 21:04:55"), 3 * 86400 + 3 * 3600 + 5)),
            "2026-12-26 00:05:00");
  // One day and one second before the epoch. The day count has to round down to -2, leaving 86399
  // s into that day; rounding towards zero would leave a negative time of day.
  EXPECT_EQ(FormatDateTime(AddSeconds(At("1970-01-01 00:00:00"), -86401)), "1969-12-30 23:59:59");
}

TEST(DateTimeTest, SecondsBetween) {
  struct Case {
    const char* from;
    const char* to;
    // Needs 64 bits: the widest case covers 3652059 days less one second, or 315537897599 s, far
    // beyond a 32-bit integer.
    long long seconds;
  };
  const Case cases[] = {
      {"2026-12-22 21:04:55", "2026-12-22 21:04:55", 0},
      {"2026-12-22 21:04:55", "2026-12-22 21:05:00", 5},
      {"2026-12-22 21:05:00", "2026-12-22 21:04:55", -5},
      {"2026-12-31 23:59:59", "2027-01-01 00:00:00", 1},
      {"2024-01-01 00:00:00", "2025-01-01 00:00:00", 366 * 86400LL},
      {"2026-01-01 00:00:00", "2027-01-01 00:00:00", 365 * 86400LL},
      {"2024-02-28 12:00:00", "2024-03-01 12:00:00", 2 * 86400LL},
      {"1970-01-01 00:00:00", "2026-12-22 21:04:55", 1797973495},
      {"0001-01-01 00:00:00", "9999-12-31 23:59:59", 315537897599LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // The sign follows the order of the arguments: positive when the second time is the later one.
    EXPECT_EQ(SecondsBetween(At(c.from), At(c.to)), c.seconds);
  }
}

// Restores TZ, so a test's zone does not leak into others.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again, so that local time conversions follow the new value.
    tzset();
  }
  ~ScopedTimeZone() {
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none.
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty when TZ was not set at construction.
  std::optional<std::string> old_;
};

TEST(DateTimeTest, FromTimeTReadsTheLocalClock) {
  {
    // The braces end this zone before the next is set, so each guard saves and restores the
    // original value.
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(FromTimeT(0), (LocalDateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FormatDateTime(FromTimeT(1797973495)), "2026-12-22 21:04:55");
  }
  {
    // POSIX zone strings count west as positive: this one is UTC+05:30.
    ScopedTimeZone india("IST-5:30");
    // The same instant as above, 5 h 30 min later on the clock: 21:04:55 becomes 02:34:55 and the
    // date moves to the 23rd.
    EXPECT_EQ(FormatDateTime(FromTimeT(1797973495)), "2026-12-23 02:34:55");
  }
}

}  // namespace
}  // namespace ps
