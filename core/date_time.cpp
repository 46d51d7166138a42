/*
 * Converts date-times to and from a count of seconds since 1970-01-01 00:00:00, so that adding and
 * subtracting become integer arithmetic. ToSeconds and FromSeconds are inverses for valid dates
 * and treat each day as 86400 seconds; only FromTimeT brings in the time zone. ParseDateTime
 * checks the calendar, which the conversions take for granted.
 */
#include "core/date_time.h"

#include <cstdio>

namespace ps {
namespace {

constexpr long long kSecondsPerDay = 86400;

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil); exact for any year, no time zone involved.
long long DaysFromCivil(long long y, int m, int d) {
  // Years run from March, so the leap day falls last; January and February belong to the year
  // before. 1970-01-01 gives year 1969, era 4, yoe 369, doy 306 and doe 135080, and the result is
  // 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Undoes DaysFromCivil: day 0 gives era 4, yoe 369, doy 306 and mp 10, which is January, so the
// year goes up by one to 1970.
void CivilFromDays(long long z, LocalDateTime& t) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
}

long long ToSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600LL +
         t.minute * 60LL + t.second;
}

LocalDateTime FromSeconds(long long s) {
  // Floor division, so times before 1970 land on the right day.
  long long days = s / kSecondsPerDay;
  long long rest = s % kSecondsPerDay;
  // Division truncates toward zero: -1 gives day 0 and rest -1, corrected to day -1 and 86399,
  // which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  LocalDateTime t;
  CivilFromDays(days, t);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// Reads exactly `n` digits at `pos`; no sign, no spaces.
bool ReadDigits(std::string_view s, size_t pos, size_t n, int& out) {
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::string FormatDateTime(const LocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view s) {
  // The length comes first, since the indexing here and in ReadDigits has no bounds check.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
      s[16] != ':') {
    return std::nullopt;
  }
  LocalDateTime t;
  if (!ReadDigits(s, 0, 4, t.year) || !ReadDigits(s, 5, 2, t.month) ||
      !ReadDigits(s, 8, 2, t.day) || !ReadDigits(s, 11, 2, t.hour) ||
      !ReadDigits(s, 14, 2, t.minute) || !ReadDigits(s, 17, 2, t.second)) {
    return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

LocalDateTime AddSeconds(const LocalDateTime& t, long long seconds) {
  return FromSeconds(ToSeconds(t) + seconds);
}

// 3600LL keeps the product in 64 bits; a 32-bit int would overflow past 596523 hours.
LocalDateTime AddHours(const LocalDateTime& t, int hours) { return AddSeconds(t, hours * 3600LL); }

long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return ToSeconds(to) - ToSeconds(from);
}

LocalDateTime FromTimeT(std::time_t t) {
  std::tm tm{};
  // On failure the result is 1970-01-01 00:00:00.
  if (localtime_r(&t, &tm) == nullptr) return LocalDateTime{};
  LocalDateTime out{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    // A leap second (60) would not parse back; hold it at 59.
                    tm.tm_sec > 59 ? 59 : tm.tm_sec};
  return out;
}

}  // namespace ps
