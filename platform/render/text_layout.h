// Where a text widget's ink lands on the canvas: the request the text cache
// is asked for and the placement of what it measured, shared by the
// renderer and the layout checks so both see the same thing.
#pragma once

#include <optional>

#include "core/ui.h"
#include "platform/render/gl_text.h"

namespace ps {

struct TextRequest {
  int pixelSize = 0;
  int wrapWidth = 0;  // pixels; the rect's width
  gl::TextAlign align = gl::TextAlign::kCenter;
};

// What to ask the cache for `t` in `r` at `pixelsPerUnit`; nothing when the
// text is too small to draw (a panel scaled to nothing before it pops in).
std::optional<TextRequest> RequestFor(const Text& t, const UiRect& r, float pixelsPerUnit);

// The ink of `measured` placed in `r` by the text's alignment, on whole pixels.
UiRect PlaceInk(const Text& t, const UiRect& r, float pixelsPerUnit,
                const gl::TextTexture& measured);

}  // namespace ps
