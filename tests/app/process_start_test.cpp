/*
 * Checks that the start ticks are found in a stat line whatever the command name holds, and that
 * this process's own start time comes from the kernel and lies before now.
 */
#include "app/process_start.h"

#include <gtest/gtest.h>

#include <string>

namespace ps::app {
namespace {

TEST(ProcessStart, StartTicksAreReadPastAnyCommandName) {
  // The state letter and 18 numbers come first, so the ticks are the 20th word after the name; a
  // reader one word off would return 18 or 999.
  const std::string tail =
      " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 123456 999 1000 18446744073709551615";
  const struct {
    std::string line;
    std::optional<long long> ticks;
  } cases[] = {
      {"4242 (parkshift)" + tail, 123456},
      {"4242 (odd) name (x))" + tail, 123456},  // spaces and parentheses in the name
      {"4242 ()" + tail, 123456},
      {"4242 (parkshift) S 1 2 3", std::nullopt},  // cut short
      {"4242 (parkshift) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 12x3", std::nullopt},
      {"no name here" + tail, std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StartTicksFromStat(c.line), c.ticks) << c.line;
}

TEST(ProcessStart, ComesFromTheKernelAndPrecedesTheTest) {
  const ProcessStartTime start = ProcessStart();
  EXPECT_TRUE(start.fromKernel);
  const auto age = std::chrono::steady_clock::now() - start.at;
  EXPECT_GT(age, std::chrono::steady_clock::duration::zero());
  // Loose enough for a slow run, yet it fails if the start was placed on the wrong time base.
  EXPECT_LT(age, std::chrono::hours(1));
}

}  // namespace
}  // namespace ps::app
