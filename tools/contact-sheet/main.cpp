// contact-sheet OUT.png COLUMNS SCALE IN.png...: the pictures shrunk by
// SCALE (a box filter) and laid out COLUMNS to a row on a dark ground, in
// the order given; a picture that cannot be read leaves its cell dark.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: contact-sheet OUT.png COLUMNS SCALE IN.png...\n");
    return 2;
  }
  const int columns = std::max(1, std::atoi(argv[2])), scale = std::max(1, std::atoi(argv[3]));
  const int count = argc - 4;
  constexpr int kCellW = 1280, kCellH = 720, kGap = 8;
  const int cw = kCellW / scale, ch = kCellH / scale;
  const int rows = (count + columns - 1) / columns;
  const int W = columns * (cw + kGap) + kGap, H = rows * (ch + kGap) + kGap;
  std::vector<unsigned char> sheet(static_cast<std::size_t>(W) * H * 3, 24);
  for (int i = 0; i < count; ++i) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[4 + i], &w, &h, &n, 3);
    if (!px) {
      std::fprintf(stderr, "contact-sheet: cannot read %s\n", argv[4 + i]);
      continue;
    }
    const int ox = kGap + (i % columns) * (cw + kGap), oy = kGap + (i / columns) * (ch + kGap);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0, k = 0;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int sx = x * scale + dx, sy = y * scale + dy;
              if (sx >= w || sy >= h) continue;
              sum += px[(static_cast<std::size_t>(sy) * w + sx) * 3 + c];
              ++k;
            }
          sheet[(static_cast<std::size_t>(oy + y) * W + ox + x) * 3 + c] =
              static_cast<unsigned char>(k ? sum / k : 0);
        }
    stbi_image_free(px);
  }
  return stbi_write_png(argv[1], W, H, 3, sheet.data(), W * 3) ? 0 : 1;
}
