// Draws the UI tree over the world: panels with rounded corners, filled
// rings and bars, text, buttons in their pressed and disabled looks, and
// sliders, named pictures painted procedurally, scaled from the 1280x720 reference canvas to the
// viewport. A RawImage's texture or an Image's sprite may be a picture's
// address (core/pictures.h): the picture once it is ready, filling the
// widget's rect, and until then the plain panel a widget without a
// picture shows.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "core/letterbox.h"
#include "core/math.h"
#include "platform/render/gl_text.h"
#include "platform/render/gl_ui_batch.h"
#include "platform/render/picture_textures.h"
#include "platform/render/sprite_textures.h"

namespace ps {

class GameObject;
class RawImage;
class Runtime;
struct UiRect;

class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Needs a current GL context. Without fonts it still draws everything
  // but text, and says so once.
  bool Init(bool gles, const std::string& regularFont, const std::string& boldFont,
            std::string* error);
  // Over the canvas where `box` puts it in a drawable `drawableHeight` high.
  void Draw(Runtime& rt, const Letterbox& box, int drawableHeight);

 private:
  enum class Fill { kNone, kHorizontal, kRadial };
  void Quad(const UiRect& r, Color color, float radius, Fill fill = Fill::kNone, float amount = 1,
            GLuint texture = 0);
  void DrawImage(const Pictures& pictures, const GameObject& o, const UiRect& r);
  void DrawRawImage(const Pictures& pictures, const RawImage& raw, const UiRect& r);
  void DrawText(const GameObject& o, const UiRect& r, Color color);
  void DrawSlider(const GameObject& o, const UiRect& r);

  gl::UiBatch batch_;
  gl::TextCache text_;
  SpriteTextures sprites_;
  PictureTextures pictures_;
  float pixelsPerUnit_ = 1;
};

// How a button's own picture looks in its state: darker while held, grey
// when it cannot be pressed.
Color ButtonTint(Color base, bool pressed, bool interactable);

}  // namespace ps
