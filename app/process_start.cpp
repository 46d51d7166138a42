#include "app/process_start.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string>

namespace ps::app {
namespace {

using Clock = std::chrono::steady_clock;

// Set before main runs: the fallback when /proc cannot tell.
const Clock::time_point kStaticInit = Clock::now();

// The start time is the 22nd field; the 2nd, the command name, is in
// parentheses and may hold spaces and parentheses itself.
constexpr int kFieldsAfterName = 22 - 2;

}  // namespace

std::optional<long long> StartTicksFromStat(std::string_view line) {
  const std::size_t close = line.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(close + 1);
  std::string_view field;
  for (int i = 0; i < kFieldsAfterName; ++i) {
    const std::size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    rest = rest.substr(begin);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    field = rest.substr(0, end);
    rest = rest.substr(end);
  }
  long long ticks = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), ticks);
  if (ec != std::errc() || end != field.data() + field.size() || ticks < 0) return std::nullopt;
  return ticks;
}

ProcessStartTime ProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  const std::optional<long long> ticks = StartTicksFromStat(line);
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec boot{};
  // The kernel counts the start time on the boot clock, which goes on
  // through suspend; the steady clock does not, so only the age is carried over.
  if (!ticks || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return {kStaticInit};
  const Clock::time_point now = Clock::now();
  const auto sinceBoot = std::chrono::seconds(boot.tv_sec) + std::chrono::nanoseconds(boot.tv_nsec);
  constexpr long long kNsPerSecond = 1'000'000'000;
  const std::chrono::nanoseconds startedAt(*ticks / perSecond * kNsPerSecond +
                                           *ticks % perSecond * kNsPerSecond / perSecond);
  const auto age = sinceBoot - startedAt;
  if (age < std::chrono::nanoseconds::zero()) return {kStaticInit};
  return {now - std::chrono::duration_cast<Clock::duration>(age), true};
}

}  // namespace ps::app
