// A test that cannot run here (no xvfb-run, no fonts, no content) skips on
// a developer's machine but fails under CI=true, so CI cannot pass by
// skipping what it was meant to run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace ps::test {

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

}  // namespace ps::test

// Returns from the calling function, as GTEST_SKIP does.
#define PS_SKIP_UNLESS_CI(why)                                                              \
  do {                                                                                      \
    if (::ps::test::InCi()) GTEST_FAIL() << why << " (CI=true: fails instead of skipping)"; \
    GTEST_SKIP() << why;                                                                    \
  } while (false)
