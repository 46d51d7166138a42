/*
 * Checks HalveLevel, which makes the next smaller mip level of an RGBA picture, against sizes and
 * bytes worked out by hand. One test feeds it grey pictures for the filter's weights and rounding,
 * the other a flat colour with four different channel values.
 */
#include "platform/render/mip_chain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ps::gl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of one channel's values, the same in all four.
Bytes Grey(const std::vector<int>& values) {
  Bytes rgba;
  for (int v : values)
    for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<std::uint8_t>(v));
  return rgba;
}

TEST(MipChain, HalvesAsTheSoftwareRenderersBlitDoes) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> in;
    int outWidth, outHeight;
    std::vector<int> out;
  };
  // In the 4×2 case the rows give 15, 100 and 36, 178 (from 35.5 and 177.5), then the columns give
  // 26 (from 25.5) and 139. Five wide to two, the second output centre falls at 1.5 × 2.5 − 0.5 =
  // 3.25, so 0.75 × 100 + 0.25 × 200 = 125.
  const Case cases[] = {
      {"a square's mean, halves rounded up", 2, 2, {0, 1, 2, 3}, 1, 1, {2}},
      // Each step rounded: 10, 20, 30, 41 give 26, not their mean 25.25.
      {"rows then columns, each rounded",
       4,
       2,
       {10, 20, 200, 0, 30, 41, 100, 255},
       2,
       1,
       {26, 139}},
      // An odd side: the middle texel's centre lands on a texel.
      {"three wide to one", 3, 1, {7, 99, 250}, 1, 1, {99}},
      {"five wide to two, weighted by the centres", 5, 1, {0, 0, 0, 100, 200}, 2, 1, {0, 125}},
      {"a column halves alone", 1, 4, {0, 255, 100, 101}, 1, 2, {128, 101}},
      {"one texel stays", 1, 1, {42}, 1, 1, {42}},
  };
  for (const Case& c : cases) {
    const Bytes in = Grey(c.in);
    const MipLevel level = HalveLevel(in.data(), c.width, c.height);
    EXPECT_EQ(level.width, c.outWidth) << c.what;
    EXPECT_EQ(level.height, c.outHeight) << c.what;
    EXPECT_EQ(level.rgba, Grey(c.out)) << c.what;
  }
}

TEST(MipChain, KeepsEachChannelApartAndAFlatColourFlat) {
  const int w = 7, h = 3;
  // Distinct channel values show up any mixing between channels, and weights that do not sum to
  // one would shift them.
  Bytes in;
  for (int i = 0; i < w * h; ++i) in.insert(in.end(), {9, 99, 199, 255});
  const MipLevel level = HalveLevel(in.data(), w, h);
  ASSERT_EQ(level.width, 3);
  ASSERT_EQ(level.height, 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Bytes(level.rgba.begin() + i * 4, level.rgba.begin() + i * 4 + 4),
              Bytes({9, 99, 199, 255}))
        << i;
}

}  // namespace
}  // namespace ps::gl
