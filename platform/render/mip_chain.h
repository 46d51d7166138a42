// A texture's smaller levels made on the CPU and handed over with it. On
// Mesa's software renderer glGenerateMipmap draws each level with its blit
// shaders, whose code is compiled anew in every process: the first frame
// that showed an icon waited tens of milliseconds for it. The filter here
// is the one that blit applies (bilinear, at each smaller texel's centre,
// 8-bit weights rounded): at the sprites' sizes (128 square, 256 by 144)
// the levels come out texel for texel the same; at some odd sizes a few
// texels differ by one, where the blit's float coordinates round otherwise.
#pragma once

#include <cstdint>
#include <vector>

namespace ps::gl {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the first, 4 bytes a texel
};

// The level below `rgba` (width × height): each side halved, rounded down,
// never below 1.
MipLevel HalveLevel(const std::uint8_t* rgba, int width, int height);

// Uploads `rgba` as level 0 of the bound 2D texture and every level down
// to 1×1 under it; GL_UNPACK_ALIGNMENT must allow rows of 4-byte texels.
void UploadWithMipmaps(const std::uint8_t* rgba, int width, int height);

}  // namespace ps::gl
