#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gl_text.h"

namespace ps::gl {
namespace {

// A 6×4 RGBA picture with two padding bytes a row, its alpha set where the
// pattern has '#'.
struct Picture {
  static constexpr int kW = 6, kH = 4, kPitch = kW * 4 + 2;
  std::vector<unsigned char> bytes = std::vector<unsigned char>(kPitch * kH, 0);
  explicit Picture(const char* const* rows) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        unsigned char* px = &bytes[y * kPitch + x * 4];
        px[0] = px[1] = px[2] = 255;  // colour without alpha is no ink
        px[3] = rows[y][x] == '#' ? 40 : 0;
      }
    // Padding that reads as ink if a row is walked past its width.
    for (int y = 0; y < kH; ++y) bytes[y * kPitch + kW * 4] = bytes[y * kPitch + kW * 4 + 1] = 255;
  }
};

TEST(TextInkTest, BoxHoldsEveryPixelWithAlphaAndNoEmptyBorder) {
  struct Case {
    const char* name;
    const char* rows[4];
    InkBox want;
  } cases[] = {
      {"blank", {"......", "......", "......", "......"}, {0, 0, 0, 0}},
      {"one pixel", {"......", "...#..", "......", "......"}, {3, 1, 1, 1}},
      {"full", {"######", "######", "######", "######"}, {0, 0, 6, 4}},
      {"corners only", {"#.....", "......", "......", ".....#"}, {0, 0, 6, 4}},
      {"a glyph with room above and below", {"......", ".##.#.", "..#...", "......"}, {1, 1, 4, 2}},
      {"last column and row", {"......", "......", "......", "....##"}, {4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    Picture p(c.rows);
    const InkBox got = FindInk(p.bytes.data(), Picture::kW, Picture::kH, Picture::kPitch);
    EXPECT_EQ(got.x, c.want.x) << c.name;
    EXPECT_EQ(got.y, c.want.y) << c.name;
    EXPECT_EQ(got.width, c.want.width) << c.name;
    EXPECT_EQ(got.height, c.want.height) << c.name;
  }
}

}  // namespace
}  // namespace ps::gl
