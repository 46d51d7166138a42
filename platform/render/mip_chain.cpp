#include "platform/render/mip_chain.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace ps::gl {
namespace {

// Where the smaller texel `i` of `to` samples the larger side of `from`
// texels: the texel before its centre and the weight of the one after, in
// 256ths, from the centre's place in 8 fractional bits, rounded.
struct Tap {
  int first = 0;
  int weight = 0;
};

Tap TapFor(int i, int from, int to) {
  const long long numerator = static_cast<long long>(2 * i + 1) * from * 128;
  const int scaled = static_cast<int>((2 * numerator + to) / (2LL * to)) - 128;
  return {scaled >> 8, scaled & 0xff};
}

int Lerp(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

}  // namespace

MipLevel HalveLevel(const std::uint8_t* rgba, int width, int height) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  std::vector<Tap> columns(out.width);
  for (int x = 0; x < out.width; ++x) columns[x] = TapFor(x, width, out.width);
  auto at = [&](int x, int y, int c) {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return static_cast<int>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c]);
  };
  for (int y = 0; y < out.height; ++y) {
    const Tap row = TapFor(y, height, out.height);
    for (int x = 0; x < out.width; ++x) {
      const Tap col = columns[x];
      std::uint8_t* texel = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        const int top =
            Lerp(at(col.first, row.first, c), at(col.first + 1, row.first, c), col.weight);
        const int bottom =
            Lerp(at(col.first, row.first + 1, c), at(col.first + 1, row.first + 1, c), col.weight);
        texel[c] = static_cast<std::uint8_t>(Lerp(top, bottom, row.weight));
      }
    }
  }
  return out;
}

void UploadWithMipmaps(const std::uint8_t* rgba, int width, int height) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  MipLevel level;
  for (int i = 1; width > 1 || height > 1; ++i) {
    level = HalveLevel(rgba, width, height);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.rgba.data());
    width = level.width;
    height = level.height;
    rgba = level.rgba.data();  // kept alive by `level` until it is halved in turn
  }
}

}  // namespace ps::gl
