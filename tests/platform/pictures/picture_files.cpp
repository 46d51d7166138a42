/*
 * Builds picture files in memory for the decoder and client tests. PNG, JPEG and BMP files take
 * pixels from Pattern, which asks PatternAt for each value, and stb_image_write hands the encoded
 * bytes to Append. PngHeaderOnly instead assembles its chunks by hand, so the header can claim a
 * size that no pixels back up.
 */
#include "tests/platform/pictures/picture_files.h"

#include <array>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace ps::test {
namespace {

// The context is the output string; the encoder may deliver a file in several pieces, so each is
// added to the end.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// Rows run from the top with channels interleaved and no padding, the layout the stb writers are
// given.
std::vector<std::uint8_t> Pattern(int w, int h, int channels) {
  std::vector<std::uint8_t> p;
  p.reserve(static_cast<std::size_t>(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) p.push_back(PatternAt(x, y, c, w, h));
  return p;
}

// The bitwise CRC-32 that PNG uses, inverted at start and end; for the bytes "IEND" it gives
// 0xAE426082.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  // Unsigned, since a negative char would spread its sign into the upper bits of c.
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// Highest byte first, as PNG stores integers: 5000 becomes 00 00 13 88.
void Be32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone but the checksum covers type and data: 13 bytes of IHDR data
// give length 13 and a CRC over 17 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Be32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  Be32(out, Crc32(body));
}

}  // namespace

// Scales the position to 0..255 in whole numbers, so x = 3 of 7 gives 3 * 255 / 6 = 127. A side of
// 1 yields 0 instead of dividing by zero.
std::uint8_t PatternAt(int x, int y, int channel, int width, int height) {
  switch (channel) {
    case 0:
      return static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 0);
    case 1:
      return static_cast<std::uint8_t>(height > 1 ? y * 255 / (height - 1) : 0);
    case 2:
      return 96;
    default:
      return 255;
  }
}

std::string PngFile(int width, int height, int channels) {
  std::string out;
  const auto pixels = Pattern(width, height, channels);
  // The last argument is the bytes per row, 18 for a 6-wide RGB picture.
  stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

std::string JpegFile(int width, int height) {
  std::string out;
  const auto pixels = Pattern(width, height, 3);
  stbi_write_jpg_to_func(Append, &out, width, height, 3, pixels.data(), 95);
  return out;
}

std::string BmpFile(int width, int height) {
  std::string out;
  const auto pixels = Pattern(width, height, 3);
  stbi_write_bmp_to_func(Append, &out, width, height, 3, pixels.data());
  return out;
}

std::string GifFile() {
  // The classic smallest GIF: one transparent pixel.
  static const unsigned char gif[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
      0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  // The length is passed because the data contains zero bytes, which would end a plain C string.
  return std::string(reinterpret_cast<const char*>(gif), sizeof gif);
}

std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, width);
  Be32(ihdr, height);
  // The explicit length keeps the trailing zeros; with the two sizes this makes 13 bytes.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace ps::test
