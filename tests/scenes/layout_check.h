// Checks a screen's layout as the renderer would draw it, headless: every
// text's ink (measured with the game's own fonts) inside its rect and the
// panel it sits on, nothing opaque over part of a text, and controls apart
// from one another and from panels they do not sit on.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl_text.h"

namespace ps {

class Runtime;

namespace testing {

class LayoutCheck {
 public:
  // Room a text's ink keeps from each edge of its box, in canvas units.
  static constexpr float kTextMargin = 6;
  // An image at least this opaque hides what lies under it; fainter ones dim.
  static constexpr float kOpaque = 0.7f;

  LayoutCheck();
  bool ready() const { return fonts_.ready(); }
  // What is wrong with the screen the runtime shows now, one line each.
  std::vector<std::string> Faults(Runtime& rt);

 private:
  gl::TextCache fonts_;
};

}  // namespace testing
}  // namespace ps
