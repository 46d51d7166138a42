#include "tests/scenes/layout_check.h"

#include <algorithm>
#include <cstdio>

#include "core/runtime.h"
#include "core/scroll_view.h"
#include "core/ui.h"
#include "platform/render/text_layout.h"
#include "vehicle/pressable_button.h"

namespace ps::testing {
namespace {

// The game's own faces (app/desktop_front.cpp).
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A text's ink may reach this close to the edges of its own (unseen) rect.
constexpr float kRectMargin = 2;

struct Drawn {
  GameObject* object;
  UiRect rect;
};

float Overlap(const UiRect& a, const UiRect& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const UiRect& inner, const UiRect& outer, float margin) {
  return inner.min.x >= outer.min.x + margin && inner.max.x <= outer.max.x - margin &&
         inner.min.y >= outer.min.y + margin && inner.max.y <= outer.max.y - margin;
}

bool Covers(const UiRect& outer, const UiRect& inner) { return Inside(inner, outer, -0.5f); }

// Inside `r` with `margin`, but for the side the text is aligned to: it
// starts right at that edge (give or take the pixel it is rounded to).
bool InsideAligned(const UiRect& ink, const UiRect& r, Text::Align align, float margin) {
  UiRect room = r;
  room.min.x += align == Text::Align::kLeft ? -0.5f : margin;
  room.max.x -= align == Text::Align::kRight ? -0.5f : margin;
  room.min.y += margin, room.max.y -= margin;
  return Inside(ink, room, 0);
}

const UiRect kCanvas{{0, 0}, kReferenceCanvas};

bool OffCanvas(const UiRect& r) { return Overlap(r, kCanvas) <= 0; }
bool FillsCanvas(const UiRect& r) { return Covers(r, kCanvas); }

bool IsAncestor(const GameObject* a, const GameObject* o) {
  for (const GameObject* p = o->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

// The picture an object draws, when it draws one that shows.
const Graphic* Picture(const GameObject& o) {
  for (const Graphic* g : {static_cast<const Graphic*>(o.GetComponent<Image>()),
                           static_cast<const Graphic*>(o.GetComponent<RawImage>())})
    if (g && g->enabled() && g->color.a > 0) return g;
  return nullptr;
}

bool IsControl(const GameObject& o) {
  return o.GetComponent<Button>() || o.GetComponent<PressableButton>();
}

bool PartOfControl(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (IsControl(*p)) return true;
  return false;
}

std::string Box(const UiRect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f..%.0f x %.0f..%.0f]", r.min.x, r.max.x, r.min.y, r.max.y);
  return buf;
}

std::string Named(const GameObject& o) {
  std::string s = "'" + o.name() + "'";
  if (const Text* t = o.GetComponent<Text>()) s += " (\"" + t->text + "\")";
  return s;
}

// Scrolled partly out of its list's view: the list shows the rest in turn.
bool ScrolledOut(const GameObject& o, const UiRect& r) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<ScrollView>()) return !Covers(ComputeRect(*p), r);
  return false;
}

}  // namespace

LayoutCheck::LayoutCheck() { fonts_.Open(kRegularFont, kBoldFont); }

std::vector<std::string> LayoutCheck::Faults(Runtime& rt) {
  std::vector<Drawn> drawn;
  for (GameObject* o : UiDrawOrder(rt)) drawn.push_back({o, ComputeRect(*o)});
  // Full-screen pictures: what is drawn after one lies on a layer of its own
  // over everything before it (a pop-up over its dimmed screen).
  std::vector<std::size_t> backdrops;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (Picture(*drawn[i].object) && FillsCanvas(drawn[i].rect)) backdrops.push_back(i);
  auto layerBetween = [&](std::size_t a, std::size_t b) {
    return std::any_of(backdrops.begin(), backdrops.end(),
                       [&](std::size_t k) { return a < k && k <= b; });
  };
  auto surfaceOf = [&](const GameObject& o) -> const GameObject* {
    for (const GameObject* p = o.parent(); p; p = p->parent())
      if (Picture(*p) && !FillsCanvas(ComputeRect(*p))) return p;
    return nullptr;
  };

  // Drawn over whole by something opaque after it (not its own parts): not shown.
  auto hiddenWhole = [&](std::size_t i, const UiRect& r, const GameObject& owner) {
    for (std::size_t k = i + 1; k < drawn.size(); ++k) {
      const Graphic* g = Picture(*drawn[k].object);
      if (g && g->color.a >= kOpaque && !IsAncestor(&owner, drawn[k].object) &&
          Covers(drawn[k].rect, r))
        return true;
    }
    return false;
  };

  std::vector<std::string> faults;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const GameObject& o = *drawn[i].object;
    const Text* t = o.GetComponent<Text>();
    if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0) continue;
    const UiRect& r = drawn[i].rect;
    const auto request = RequestFor(*t, r, 1);
    if (!request) continue;  // scaled to nothing
    const gl::TextTexture m = fonts_.Measure(t->text, request->pixelSize, t->bold, t->outline,
                                             request->wrapWidth, request->align);
    if (m.inkWidth == 0) continue;
    const UiRect ink = PlaceInk(*t, r, 1, m);
    if (OffCanvas(ink) || ScrolledOut(o, r)) continue;
    const GameObject* surface = surfaceOf(o);
    const UiRect under = surface ? ComputeRect(*surface) : r;
    if (hiddenWhole(i, under, surface ? *surface : o)) continue;
    if (!InsideAligned(ink, r, t->alignment, kRectMargin))
      faults.push_back("text " + Named(o) + " ink " + Box(ink) + " overflows its rect " + Box(r));
    if (!Inside(ink, kCanvas, 0))
      faults.push_back("text " + Named(o) + " ink " + Box(ink) + " runs off the screen");
    if (surface && !Inside(ink, under, kTextMargin))
      faults.push_back("text " + Named(o) + " ink " + Box(ink) + " touches the edge of " +
                       Named(*surface) + " " + Box(under));
    // Hidden whole with the widget it is on is not shown; hidden in part is a fault.
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const Graphic* g = Picture(*drawn[j].object);
      if (!g || g->color.a < kOpaque || Overlap(ink, drawn[j].rect) <= 0) continue;
      if (layerBetween(i, j) || Covers(drawn[j].rect, under)) continue;
      faults.push_back("text " + Named(o) + " ink " + Box(ink) + " is covered by " +
                       Named(*drawn[j].object) + " " + Box(drawn[j].rect));
    }
  }

  std::vector<std::size_t> controls, panels;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const GameObject& o = *drawn[i].object;
    const UiRect& r = drawn[i].rect;
    if (r.size().x < 0.5f || r.size().y < 0.5f || OffCanvas(r) || ScrolledOut(o, r)) continue;
    if (hiddenWhole(i, r, o)) continue;
    if (IsControl(o))
      controls.push_back(i);
    else if (const Graphic* g = Picture(o);
             g && g->color.a >= kOpaque && !FillsCanvas(r) && !PartOfControl(o))
      panels.push_back(i);
  }
  for (std::size_t a = 0; a < controls.size(); ++a) {
    const Drawn& c = drawn[controls[a]];
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      const Drawn& d = drawn[controls[b]];
      if (IsAncestor(c.object, d.object) || Overlap(c.rect, d.rect) <= 0) continue;
      if (layerBetween(controls[a], controls[b])) continue;
      faults.push_back("controls " + Named(*c.object) + " " + Box(c.rect) + " and " +
                       Named(*d.object) + " " + Box(d.rect) + " overlap");
    }
    // A control sits on a panel or apart from it, never half over its edge.
    for (std::size_t p : panels) {
      const Drawn& q = drawn[p];
      if (IsAncestor(q.object, c.object) || Overlap(c.rect, q.rect) <= 0) continue;
      if (Covers(q.rect, c.rect) || Covers(c.rect, q.rect)) continue;
      if (layerBetween(std::min(p, controls[a]), std::max(p, controls[a]))) continue;
      faults.push_back("control " + Named(*c.object) + " " + Box(c.rect) +
                       " lies over the edge of " + Named(*q.object) + " " + Box(q.rect));
    }
  }
  return faults;
}

}  // namespace ps::testing
