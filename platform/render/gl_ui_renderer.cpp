/*
 * Walks the UI objects in draw order and turns their pictures, text and sliders into quads for the
 * batch, which puts nothing on screen until Draw flushes it. Init comes before the first Draw.
 * Draw sets the pixels per unit and the pixel grid before any quad is made, because Quad and
 * DrawText read that scale. Cached textures are swept only after the flush, as waiting quads hold
 * bare texture names.
 */
#include "platform/render/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "platform/render/text_layout.h"

namespace ps {
namespace {

// Panels waiting off screen (sliding pages, the lucky boxes) cost a draw
// call each, and their text a layout, for nothing. Whether `r` lies wholly
// beyond the canvas by more than `slack`.
bool OffCanvas(const UiRect& r, Vec2 slack) {
  // Touching the edge counts as off. A rect 100 wide used as its own slack is kept at max.x = -50
  // (50 > 0) and skipped from -100 on.
  return r.max.x + slack.x <= 0 || r.min.x - slack.x >= kReferenceCanvas.x ||
         r.max.y + slack.y <= 0 || r.min.y - slack.y >= kReferenceCanvas.y;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The centred square of `share` of the rect's shorter side, so icons keep
// their shape on wide buttons.
UiRect Squared(const UiRect& r, float share) {
  // A 200x60 rect with share 0.8 gives a 48x48 square. Starting from a copy of `r` keeps the scale
  // that Quad reads for the radius.
  const float side = std::min(r.size().x, r.size().y) * share;
  UiRect s = r;
  s.min = r.center() - Vec2{side, side} * 0.5f;
  s.max = s.min + Vec2{side, side};
  return s;
}

Button* NearestButton(const GameObject& o) {
  // Starts at the object itself, so a button's own text counts as well as a label nested below it.
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* b = p->GetComponent<Button>()) return b;
  return nullptr;
}

}  // namespace

// Disabled wins over pressed. Opaque red (1, 0, 0) has grey 0.3, moves three quarters of the way
// there to (0.475, 0.225, 0.225), then darkens to (0.38, 0.18, 0.18) at alpha 0.6.
Color ButtonTint(Color base, bool pressed, bool interactable) {
  if (!interactable) {
    float grey = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
    Color g{Lerp(base.r, grey, 0.75f), Lerp(base.g, grey, 0.75f), Lerp(base.b, grey, 0.75f),
            base.a * 0.6f};
    return Scaled(g, 0.8f);
  }
  return pressed ? Scaled(base, 0.72f) : base;
}

bool GlUiRenderer::Init(bool gles, const std::string& regularFont, const std::string& boldFont,
                        std::string* error) {
  if (!batch_.Init(gles, error)) return false;
  if (!text_.Open(regularFont, boldFont))
    log::ErrorOnce("ui-font", "ui: cannot open the fonts " + regularFont + " and " + boldFont +
                                  "; text will not be drawn (install fonts-dejavu-core)");
  return true;
}

void GlUiRenderer::Quad(const UiRect& r, Color color, float radius, Fill fill, float amount,
                        GLuint texture) {
  Vec2 size = r.size();
  // Also drops the filled part of a slider at its minimum, which has no width.
  if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
  if (OffCanvas(r, {})) return;
  gl::UiQuad q;
  q.min = r.min;
  q.size = size;
  q.pixelSize = size * pixelsPerUnit_;
  q.color = color;
  // The smaller scale keeps corners round under uneven scaling: radius 12 at 1.5 pixels a unit and
  // scale (1, 0.5) becomes 9 pixels.
  q.radius = radius * pixelsPerUnit_ * std::min(r.scale.x, r.scale.y);
  // Relies on Fill keeping the order of UiQuad::fill: 0 whole, 1 horizontal, 2 clockwise.
  q.fill = static_cast<int>(fill);
  q.amount = Clamp01(amount);
  q.texture = texture;
  batch_.Add(q);
}

void GlUiRenderer::Draw(Runtime& rt, const Letterbox& box, int drawableHeight) {
  pixelsPerUnit_ = box.scale;
  // The grid wants canvas y = 0 measured from the window's top, while box.y counts from the
  // bottom: 40 in a drawable 800 high gives 760.
  batch_.SetPixelGrid(
      {static_cast<float>(box.x), static_cast<float>(drawableHeight - box.y), box.scale});
  for (GameObject* o : UiDrawOrder(rt)) {
    const UiRect r = ComputeRect(*o);
    // Text may run past its rect: a rect's own size of slack.
    if (OffCanvas(r, r.size())) continue;
    if (auto* img = o->GetComponent<Image>(); img && img->enabled())
      DrawImage(rt.pictures(), *o, r);
    if (auto* raw = o->GetComponent<RawImage>(); raw && raw->enabled())
      DrawRawImage(rt.pictures(), *raw, r);
    if (auto* t = o->GetComponent<Text>(); t && t->enabled()) {
      Color c = t->color;
      if (Button* b = NearestButton(*o); b && !b->interactable) c.a *= 0.5f;
      DrawText(*o, r, c);
    }
    if (o->GetComponent<Slider>()) DrawSlider(*o, r);
  }
  glDisable(GL_DEPTH_TEST);
  // Flush assumes blending is already on and switches it only where a run differs, so it must be
  // enabled here first.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Flush(kReferenceCanvas);
  glDisable(GL_BLEND);
  text_.EndFrame();
  pictures_.Sweep();
}

void GlUiRenderer::DrawRawImage(const Pictures& pictures, const RawImage& raw, const UiRect& r) {
  if (IsPictureAddress(raw.texture)) {
    Quad(r, raw.color, 0, Fill::kNone, 1, pictures_.Get(pictures, raw.texture));
    return;
  }
  const SpriteTexture* art = raw.texture.empty() ? nullptr : sprites_.Get(raw.texture);
  if (art)
    Quad(art->square ? Squared(r, 1) : r, raw.color, 0, Fill::kNone, 1, art->texture);
  else
    Quad(r, raw.color, 0);
}

void GlUiRenderer::DrawImage(const Pictures& pictures, const GameObject& o, const UiRect& r) {
  const Image& img = *o.GetComponent<Image>();
  const Button* b = o.GetComponent<Button>();
  Color c = img.color;
  if (b) c = ButtonTint(c, b->pressed(), b->interactable);
  const Fill fill = img.type == Image::Type::kFilledRadial       ? Fill::kRadial
                    : img.type == Image::Type::kFilledHorizontal ? Fill::kHorizontal
                                                                 : Fill::kNone;
  // The corner radius shows only while there is no texture, since the textured shaders do not
  // round.
  if (IsPictureAddress(img.sprite)) {
    // A downloaded picture fills the widget, in its button's looks.
    Quad(r, c, img.cornerRadius, fill, img.fillAmount, pictures_.Get(pictures, img.sprite));
    return;
  }
  const SpriteTexture* art = img.sprite.empty() ? nullptr : sprites_.Get(img.sprite);
  if (!art) {
    Quad(r, c, img.cornerRadius, fill, img.fillAmount);
    return;
  }
  // Art that is not laid over a face replaces the panel and takes its tint and fill.
  if (!art->overFace) {
    Quad(art->square ? Squared(r, 1) : r, c, 0, fill, img.fillAmount, art->texture);
    return;
  }
  Quad(r, c, img.cornerRadius, fill, img.fillAmount);
  // The glyph ignores the image's colour, which belongs to the face, and follows only the button's
  // state.
  const Color glyph =
      b ? ButtonTint(Color::White(), b->pressed(), b->interactable) : Color::White();
  Quad(Squared(r, 0.8f), glyph, 0, Fill::kNone, 1, art->texture);
}

void GlUiRenderer::DrawText(const GameObject& o, const UiRect& r, Color color) {
  const Text& t = *o.GetComponent<Text>();
  const std::optional<TextRequest> q = RequestFor(t, r, pixelsPerUnit_);
  if (!q) return;
  // Colour is not part of the request: it tints the quad, so fading a label needs no new texture.
  const gl::TextTexture* tex =
      text_.Get(t.text, q->pixelSize, t.bold, t.outline, q->wrapWidth, q->align);
  if (!tex) return;
  // Only the ink is drawn, at its place in the text's box.
  Quad(PlaceInk(t, r, pixelsPerUnit_, *tex), color, 0, Fill::kNone, 1, tex->texture);
}

void GlUiRenderer::DrawSlider(const GameObject& o, const UiRect& r) {
  const Slider& s = *o.GetComponent<Slider>();
  const float span = s.maxValue - s.minValue;
  // An empty or reversed range shows as 0 instead of dividing by it.
  const float share = span > 0 ? Clamp01((s.value() - s.minValue) / span) : 0;
  const float h = r.size().y;
  UiRect track = r;
  track.min.y = r.center().y - h * 0.15f;
  track.max.y = r.center().y + h * 0.15f;
  // At scale 1 a radius of `h` exceeds half the track's height of 0.3h, and the batch clamps it,
  // giving fully round ends.
  Quad(track, Color::Hex(0x0f1720, 0.85f), h);
  UiRect filled = track;
  filled.max.x = track.min.x + (track.max.x - track.min.x) * share;
  Quad(filled, Color::Hex(0x2fa84f), h);
  const float knob = h * 0.45f;
  // The knob is centred on the end of the fill, so at either extreme half of it hangs past the
  // track.
  const float cx = filled.max.x;
  UiRect k;
  k.min = {cx - knob, r.center().y - knob};
  k.max = {cx + knob, r.center().y + knob};
  Quad(k, Color::White(), knob);
}

}  // namespace ps
