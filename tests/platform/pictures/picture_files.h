// Picture files made in memory for the tests: real PNG, JPEG and BMP
// encodings of a known pattern, a GIF, and PNGs that only claim a size.
#pragma once

#include <cstdint>
#include <string>

namespace ps::test {

// The pattern every encoded picture shows: red grows to the right, green
// downwards, blue is fixed, opaque.
std::uint8_t PatternAt(int x, int y, int channel, int width, int height);

std::string PngFile(int width, int height, int channels = 4);
std::string JpegFile(int width, int height);
std::string BmpFile(int width, int height);
std::string GifFile();  // 1 x 1
// A well-formed PNG whose header says width x height over no pixel data.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height);

}  // namespace ps::test
