// A picture being painted: filled shapes with smooth edges (each drawn
// over a grid of samples per pixel), gradients, and RGBA out.
#pragma once

#include <cstdint>
#include <vector>

namespace promo {

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb Hex(std::uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, float t);

struct Point {
  float x = 0, y = 0;  // pixels, y down
};

class Raster {
 public:
  Raster(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Top to bottom from `top` to `bottom` colour, over the whole picture.
  void VerticalGradient(Rgb top, Rgb bottom);
  void Polygon(const std::vector<Point>& points, Rgb colour, float alpha = 1);
  void Rect(float x0, float y0, float x1, float y1, Rgb colour, float alpha = 1);
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, Rgb colour,
                   float alpha = 1);
  void Ellipse(float cx, float cy, float rx, float ry, Rgb colour, float alpha = 1);
  void Circle(float cx, float cy, float r, Rgb colour, float alpha = 1) {
    Ellipse(cx, cy, r, r, colour, alpha);
  }
  // A wheel: tyre, rim and hub.
  void Wheel(float cx, float cy, float r);
  // Blends `colour` into one pixel by `coverage` (0..1).
  void Blend(int x, int y, Rgb colour, float coverage);

  // 8-bit RGBA, top row first, opaque.
  std::vector<std::uint8_t> Rgba() const;

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace promo
