/*
 * Converts between canvas units and pixels for text: RequestFor gives the size, wrap width and
 * alignment to measure with, and PlaceInk puts the measured ink back into the rectangle. Both
 * calls need the same pixelsPerUnit.
 */
#include "platform/render/text_layout.h"

#include <cmath>

namespace ps {

std::optional<TextRequest> RequestFor(const Text& t, const UiRect& r, float pixelsPerUnit) {
  TextRequest q;
  q.pixelSize = static_cast<int>(std::lround(t.fontSize * pixelsPerUnit * r.scale.y));
  if (q.pixelSize < 3) return std::nullopt;
  q.align = t.alignment == Text::Align::kLeft    ? gl::TextAlign::kLeft
            : t.alignment == Text::Align::kRight ? gl::TextAlign::kRight
                                                 : gl::TextAlign::kCenter;
  q.wrapWidth = static_cast<int>(r.size().x * pixelsPerUnit);
  return q;
}

UiRect PlaceInk(const Text& t, const UiRect& r, float pixelsPerUnit,
                const gl::TextTexture& measured) {
  const float ppu = pixelsPerUnit;
  const float w = measured.width / ppu, h = measured.height / ppu;
  float x = t.alignment == Text::Align::kLeft    ? r.min.x
            : t.alignment == Text::Align::kRight ? r.max.x - w
                                                 : r.center().x - w / 2;
  float y = r.center().y - h / 2;
  // Whole pixels keep glyphs sharp.
  x = std::round(x * ppu) / ppu;
  y = std::round(y * ppu) / ppu;
  // The texture's rows run down, the canvas's y up.
  UiRect box;
  // With a height of 40, inkY 10 and inkHeight 20 at 2 pixels per unit, 10 pixels lie under the
  // ink, so its bottom edge is at y + 5.
  box.min = {x + measured.inkX / ppu,
             y + (measured.height - measured.inkY - measured.inkHeight) / ppu};
  box.max = box.min + Vec2{measured.inkWidth / ppu, measured.inkHeight / ppu};
  return box;
}

}  // namespace ps
