/*
 * Loads a font file and paints one line of text with an outline and a soft shadow. Open must
 * succeed first; Measure and Draw then read glyphs through the font it keeps. Draw shrinks the
 * text to fit, turns each glyph into a coverage bitmap, and blends every shadow and outline before
 * the first fill, so no letter's border covers its neighbour's face. Text is read one byte per
 * character, which suits ASCII titles.
 */
#include "title_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace promo {

// `info` points into `bytes` rather than copying the font, so `bytes` must stay unchanged for as
// long as `info` is used.
struct TitleFont::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
TitleFont::~TitleFont() = default;

std::unique_ptr<TitleFont> TitleFont::Open(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<TitleFont> f(new TitleFont);
  f->impl_ = std::make_unique<Impl>();
  f->impl_->bytes.assign(std::istreambuf_iterator<char>(in), {});
  const unsigned char* data = f->impl_->bytes.data();
  // The length test comes first, so the library never looks for a header in a file shorter than 12
  // bytes.
  if (f->impl_->bytes.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
      !stbtt_InitFont(&f->impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    error = path + " is not a TrueType font";
    return nullptr;
  }
  return f;
}

// Adds up advances and kerning exactly as Draw moves its pen; the two must stay in step or titles
// go off centre. Empty text measures 0.
float TitleFont::Measure(const std::string& text, float size) const {
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, size);
  float w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<unsigned char>(text[i]), &advance,
                               &bearing);
    w += advance * scale;
    if (i + 1 < text.size())
      w += scale * stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<unsigned char>(text[i]),
                                                 static_cast<unsigned char>(text[i + 1]));
  }
  return w;
}

void TitleFont::Draw(Raster& r, const std::string& text, float centreX, float baseline, float size,
                     float maxWidth, Rgb fill, Rgb outline) const {
  // Width grows in proportion to size, so one step is enough: size 60 measuring 600 with
  // `maxWidth` 400 becomes 40. The outline is not counted and sticks out on both sides.
  if (const float w = Measure(text, size); w > maxWidth) size *= maxWidth / w;
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, size);
  // Size 56 gives a border of 4; size 20 would give 1 and is raised to 2.
  const int border = std::max(2, static_cast<int>(size / 14));
  // Each glyph's coverage, placed, kept to draw twice: outline, then fill.
  struct Placed {
    std::vector<unsigned char> alpha;
    int x, y, w, h;
  };
  std::vector<Placed> glyphs;
  // Measured again because `size` may have just shrunk.
  float x = centreX - Measure(text, size) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, c, &advance, &bearing);
    int x0, y0, x1, y1;
    // The fraction of the pen position is rendered into the bitmap and the whole part places it:
    // 10.7 means pixel 10 with a shift of 0.7. Rounding instead would make the letter spacing
    // uneven.
    const float shift = x - std::floor(x);
    stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, c, scale, scale, shift, 0, &x0, &y0, &x1,
                                        &y1);
    Placed g{{},
             static_cast<int>(std::floor(x)) + x0,
             static_cast<int>(baseline) + y0,
             x1 - x0,
             y1 - y0};
    // A space has an empty box: nothing is stored, but the pen still moves on.
    if (g.w > 0 && g.h > 0) {
      g.alpha.resize(static_cast<std::size_t>(g.w) * g.h);
      stbtt_MakeCodepointBitmapSubpixel(&impl_->info, g.alpha.data(), g.w, g.h, g.w, scale, scale,
                                        shift, 0, c);
      glyphs.push_back(std::move(g));
    }
    x += advance * scale;
    if (i + 1 < text.size())
      x += scale *
           stbtt_GetCodepointKernAdvance(&impl_->info, c, static_cast<unsigned char>(text[i + 1]));
  }
  // The outline: each glyph's coverage grown by `border` (the most over a
  // square around each pixel, one pass a direction), a drop shadow under it.
  for (const Placed& g : glyphs) {
    const int w = g.w + 2 * border, h = g.h + 2 * border;
    // Growing along rows and then columns gives the same square as one pass at far less work: with
    // a border of 4, 18 steps per pixel instead of 81.
    std::vector<unsigned char> grown(static_cast<std::size_t>(w) * h, 0), rows(grown.size(), 0);
    for (int y = 0; y < g.h; ++y)
      for (int xx = 0; xx < g.w; ++xx) {
        const unsigned char a = g.alpha[static_cast<std::size_t>(y) * g.w + xx];
        if (!a) continue;
        // The grown bitmap begins `border` pixels further left, so starting at xx and running 2 *
        // border on centres the spread on the source pixel.
        unsigned char* row = &rows[static_cast<std::size_t>(y + border) * w + xx];
        for (int d = 0; d <= 2 * border; ++d) row[d] = std::max(row[d], a);
      }
    for (int y = 0; y < h; ++y)
      for (int xx = 0; xx < w; ++xx) {
        const unsigned char a = rows[static_cast<std::size_t>(y) * w + xx];
        if (!a) continue;
        for (int d = -border; d <= border; ++d)
          if (y + d >= 0 && y + d < h) {
            unsigned char& out = grown[static_cast<std::size_t>(y + d) * w + xx];
            out = std::max(out, a);
          }
      }
    for (int y = 0; y < h; ++y)
      for (int xx = 0; xx < w; ++xx) {
        const float a = grown[static_cast<std::size_t>(y) * w + xx] / 255.0f;
        if (a <= 0) continue;
        // The shadow falls `border` rows below the outline made from the same row, so later rows
        // of this glyph's outline paint over it.
        r.Blend(g.x + xx - border + border / 2, g.y + y, Hex(0x000000), a * 0.35f);
        r.Blend(g.x + xx - border, g.y + y - border, outline, a);
      }
  }
  // Uses the coverage before growing, so the outline stays visible around each letter.
  for (const Placed& g : glyphs)
    for (int y = 0; y < g.h; ++y)
      for (int xx = 0; xx < g.w; ++xx)
        r.Blend(g.x + xx, g.y + y, fill, g.alpha[static_cast<std::size_t>(y) * g.w + xx] / 255.0f);
}

}  // namespace promo
