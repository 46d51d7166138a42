/*
 * Turns filled shapes into float colours on a pixel grid and hands the result out as bytes. Rect,
 * RoundedRect, Ellipse and, through circles, Wheel reduce their shapes to points for Polygon,
 * which works out how much of each pixel is covered and leaves the mixing to Blend. Blend mixes
 * onto what is already there, so callers must draw from back to front. Colours stay floats until
 * Rgba, so stacked translucent layers are not rounded to bytes in between.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace promo {
namespace {

// Only rows are sampled, at 1/8, 3/8, 5/8 and 7/8 of a pixel; along a row Polygon measures exact
// lengths.
constexpr int kSamples = 4;  // a side of the sample grid in each pixel

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Raster::VerticalGradient(Rgb top, Rgb bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height - 1 lands the last row exactly on `bottom`; a single row would divide by
    // zero, so it takes `top`.
    const Rgb c = Mix(top, bottom, height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0);
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_, c);
  }
}

void Raster::Blend(int x, int y, Rgb colour, float coverage) {
  // Clipping here lets callers pass pixels outside the picture, as a wide title does.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Rgb& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  p = Mix(p, colour, Clamp01(coverage));
}

// Even-odd scanlines over the sample rows; each span adds its share of
// samples to the pixels it crosses.
void Raster::Polygon(const std::vector<Point>& points, Rgb colour, float alpha) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> coverage(static_cast<std::size_t>(width_));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    int minX = width_, maxX = -1;
    for (int s = 0; s < kSamples; ++s) {
      const float sy = y + (s + 0.5f) / kSamples;
      crossings.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        // An end lying exactly on the sample row counts as above it, so a shared corner is not
        // counted twice and crossings come in pairs. Level edges are skipped too, which keeps the
        // division below away from zero.
        if ((a.y <= sy) == (b.y <= sy)) continue;
        crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float l = std::max(0.0f, crossings[i]);
        const float r = std::min(static_cast<float>(width_), crossings[i + 1]);
        if (r <= l) continue;
        // Samples along the row: the span's length in sample columns.
        for (int x = static_cast<int>(l); x < width_ && x < r; ++x) {
          // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of pixel 4;
          // each share is then divided among the four sample rows.
          const float covered = std::min(r, x + 1.0f) - std::max(l, static_cast<float>(x));
          coverage[static_cast<std::size_t>(x)] += covered / kSamples;
          minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
      }
    }
    // Blended once with the summed coverage: four separate blends of a quarter would still leave
    // about 32% of the old colour in a fully covered pixel.
    for (int x = minX; x <= maxX; ++x) Blend(x, y, colour, coverage[x] * alpha);
  }
}

void Raster::Rect(float x0, float y0, float x1, float y1, Rgb colour, float alpha) {
  Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour, alpha);
}

void Raster::RoundedRect(float x0, float y0, float x1, float y1, float radius, Rgb colour,
                         float alpha) {
  // At most half of either side, or the corner arcs would overlap.
  radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
  std::vector<Point> pts;
  const Point centres[4] = {{x1 - radius, y0 + radius},
                            {x1 - radius, y1 - radius},
                            {x0 + radius, y1 - radius},
                            {x0 + radius, y0 + radius}};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= 8; ++i) {
      // Each corner turns a quarter circle in eight steps, corner 0 from straight up to straight
      // right. The next starts at the angle where this one ended, so the polygon's own edges form
      // the straight sides.
      const float a = (corner - 1 + i / 8.0f) * 3.14159265f / 2;
      pts.push_back(
          {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
    }
  Polygon(pts, colour, alpha);
}

void Raster::Ellipse(float cx, float cy, float rx, float ry, Rgb colour, float alpha) {
  std::vector<Point> pts;
  // About one side per pixel of the larger radius: 10 gives 24 sides, 100 gives 100, 500 gives
  // 180.
  const int n = std::clamp(static_cast<int>(std::max(rx, ry)), 24, 180);
  for (int i = 0; i < n; ++i) {
    const float a = i * 2 * 3.14159265f / n;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  Polygon(pts, colour, alpha);
}

void Raster::Wheel(float cx, float cy, float r) {
  Circle(cx, cy, r, Hex(0x1c1c22));
  Circle(cx, cy, r * 0.58f, Hex(0xc9ced6));
  Circle(cx, cy, r * 0.22f, Hex(0x59606b));
}

std::vector<std::uint8_t> Raster::Rgba() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 4);
  for (const Rgb& p : pixels_) {
    // Adding a half before the cast rounds to the nearest byte: 0.5 becomes 128.
    for (float v : {p.r, p.g, p.b})
      out.push_back(static_cast<std::uint8_t>(Clamp01(v) * 255 + 0.5f));
    out.push_back(255);
  }
  return out;
}

}  // namespace promo
