// What the decoder takes and what it refuses, on files made in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/pictures/picture_decode.h"
#include "tests/platform/pictures/picture_files.h"

namespace ps {
namespace {

using test::PatternAt;

// Each case builds a file in memory, passes it to DecodePicture and checks either the pixels or
// the error. The case table feeds one parameterised test, which takes the refusal path when an
// error text is given. Otherwise it compares every channel with PatternAt, the same function the
// files were encoded from. How strict that comparison is depends on the case: exact, grey spread
// over the colours, or near enough for JPEG.
enum class Pixels { kNone, kExact, kGrey, kNear };

struct DecodeCase {
  const char* name;
  // A function rather than the bytes, so a file is built when its test runs and not when the table
  // is registered.
  std::function<std::string()> bytes;
  int width = 0, height = 0;  // when it decodes
  Pixels pixels = Pixels::kNone;
  std::string errorHas = "";  // empty: decodes
};

// Keeps the leading share of the bytes, rounded down, so a file cut at 0.5 still starts with its
// signature.
std::string Cut(std::string s, double share) {
  s.resize(static_cast<std::size_t>(static_cast<double>(s.size()) * share));
  return s;
}

class PictureDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PictureDecode, TakesJpegAndPngOnlyWithinTheSize) {
  const DecodeCase& c = GetParam();
  const DecodedPicture d = DecodePicture(c.bytes());
  if (!c.errorHas.empty()) {
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.error.find(c.errorHas), std::string::npos) << d.error;
    // A refusal must leave no partly decoded pixels behind.
    EXPECT_TRUE(d.rgba.empty());
    return;
  }
  ASSERT_TRUE(d.ok()) << d.error;
  ASSERT_EQ(d.width, c.width);
  ASSERT_EQ(d.height, c.height);
  // These checks are ASSERTs because the loops below index rgba by the expected size.
  ASSERT_EQ(d.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
  int worst = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        // Channel 3 of the pattern is 255, so a file without alpha is expected to come out opaque.
        int want = PatternAt(x, y, ch, c.width, c.height);
        // A one-channel file stores only channel 0, which must reappear in red, green and blue: at
        // x = 2 of 6 all three are 2 * 255 / 5 = 102.
        if (c.pixels == Pixels::kGrey) want = ch == 3 ? 255 : PatternAt(x, y, 0, c.width, c.height);
        const int got = d.rgba[(static_cast<std::size_t>(y) * c.width + x) * 4 + ch];
        // Keeping the largest difference gives one check per file instead of one per byte.
        worst = std::max(worst, std::abs(got - want));
      }
  // JPEG is lossy: near the pattern, not on it.
  EXPECT_LE(worst, c.pixels == Pixels::kNear ? 24 : 0);
}

// The sizes sit on both sides of the limit: 4096 decodes, 4097 is refused. A 5000 x 5000 header
// without pixels must report its size, while a 64 x 64 one reports a broken picture, so the size
// check has to come before the pixel data is judged. The names become test names and must stay
// unique, using letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureDecode,
    ::testing::Values(
        DecodeCase{"png_rgba", [] { return test::PngFile(7, 5); }, 7, 5, Pixels::kExact},
        DecodeCase{"png_rgb_gets_alpha", [] { return test::PngFile(6, 4, 3); }, 6, 4,
                   Pixels::kExact},
        DecodeCase{"png_grey_spreads", [] { return test::PngFile(6, 4, 1); }, 6, 4, Pixels::kGrey},
        DecodeCase{"jpeg", [] { return test::JpegFile(32, 24); }, 32, 24, Pixels::kNear},
        DecodeCase{"png_widest", [] { return test::PngFile(4096, 2); }, 4096, 2, Pixels::kExact},
        DecodeCase{"gif", [] { return test::GifFile(); }, 0, 0, Pixels::kNone, "not a JPEG or PNG"},
        DecodeCase{"bmp", [] { return test::BmpFile(8, 8); }, 0, 0, Pixels::kNone,
                   "not a JPEG or PNG"},
        DecodeCase{"html", [] { return std::string("<!DOCTYPE html><html></html>"); }, 0, 0,
                   Pixels::kNone, "not a JPEG or PNG"},
        DecodeCase{"empty", [] { return std::string(); }, 0, 0, Pixels::kNone, "no bytes"},
        DecodeCase{"png_signature_only", [] { return std::string("\x89PNG\r\n\x1a\n"); }, 0, 0,
                   Pixels::kNone, "broken picture"},
        DecodeCase{"png_truncated", [] { return Cut(test::PngFile(64, 64), 0.5); }, 0, 0,
                   Pixels::kNone, "broken picture"},
        DecodeCase{"jpeg_truncated", [] { return Cut(test::JpegFile(64, 64), 0.5); }, 0, 0,
                   Pixels::kNone, "broken picture"},
        DecodeCase{"png_no_pixel_data", [] { return test::PngHeaderOnly(64, 64); }, 0, 0,
                   Pixels::kNone, "broken picture"},
        DecodeCase{"png_zero_size", [] { return test::PngHeaderOnly(0, 0); }, 0, 0, Pixels::kNone,
                   "broken picture"},
        DecodeCase{"png_5000_header", [] { return test::PngHeaderOnly(5000, 5000); }, 0, 0,
                   Pixels::kNone, "larger than 4096 on a side (5000x5000)"},
        DecodeCase{"png_4097_wide", [] { return test::PngFile(4097, 1); }, 0, 0, Pixels::kNone,
                   "larger than 4096 on a side (4097x1)"},
        DecodeCase{"jpeg_5000_wide", [] { return test::JpegFile(5000, 8); }, 0, 0, Pixels::kNone,
                   "larger than 4096 on a side (5000x8)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
