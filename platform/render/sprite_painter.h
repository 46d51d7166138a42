// Named UI pictures painted from vector shapes at run time, so no image
// files ship: icons are grey shapes the widget colour multiplies.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ps {

// Straight-alpha RGBA, top row first (as GL textures are uploaded here).
struct SpriteBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // u, v in [0, 1], v up; nearest texel.
  float AlphaAt(float u, float v) const;
  float GreyAt(float u, float v) const;
};

struct SpriteArt {
  SpriteBitmap bitmap;
  // Square icons keep their shape inside a wider or taller rect.
  bool square = true;
  // A glyph drawn white over the widget's own plain face (icon buttons),
  // instead of replacing the face.
  bool overFace = false;
};

// Empty when the name has no painting.
std::optional<SpriteArt> PaintSprite(std::string_view name);

}  // namespace ps
