// A game's name in big letters on its picture: a TrueType font (DejaVu
// Sans Bold) through stb_truetype, filled with a dark outline so it reads
// on any scene.
#pragma once

#include <memory>
#include <string>

#include "raster.h"

namespace promo {

class TitleFont {
 public:
  // Null with `error` set when the file cannot be read or is no font.
  static std::unique_ptr<TitleFont> Open(const std::string& path, std::string& error);
  ~TitleFont();

  // Width in pixels of `text` at `size` pixels high.
  float Measure(const std::string& text, float size) const;
  // `text` centred on `centreX`, its baseline at `baseline`; shrunk to
  // `maxWidth` when it would be wider.
  void Draw(Raster& r, const std::string& text, float centreX, float baseline, float size,
            float maxWidth, Rgb fill, Rgb outline) const;

 private:
  TitleFont() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace promo
