/*
 * Seeds the shared generator and checks that equal seeds replay equal draws, and that ranges keep
 * to their bounds, also when empty or reversed.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ps {
namespace {

// Mixes the three kinds of draw, so a replay must also match where one kind follows another.
std::vector<float> Draws() {
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(static_cast<float>(random::Range(0, 1000)));
    out.push_back(random::Range(-5.0f, 5.0f));
    out.push_back(random::Value());
  }
  return out;
}

TEST(Random, SameSeedRepeatsTheSameDraws) {
  random::Seed(1234);
  std::vector<float> first = Draws();
  random::Seed(1234);
  EXPECT_EQ(Draws(), first);
  random::Seed(1235);
  EXPECT_NE(Draws(), first);
}

TEST(Random, RangesStayInBounds) {
  random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int v = random::Range(0, 3);
    seen.insert(v);
    float f = random::Range(2.0f, 2.5f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the upper end of an int range is excluded";
  EXPECT_EQ(random::Range(5, 5), 5);
  // Reversed bounds give the first one back, here 5, instead of failing.
  EXPECT_EQ(random::Range(5, 2), 5);
  EXPECT_EQ(random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace ps
