/*
 * Works out where widgets lie on the canvas and which one a point touches. FrameOf builds a
 * widget's frame from its parent's, ComputeRect turns that frame into a rect, and UiRaycast tests
 * those rects against UiDrawOrder from front to back. No layout is cached, so a moved or rescaled
 * parent counts at the next call. Button and Slider keep their own state and call their listeners
 * directly.
 */
#include "core/ui.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/trace.h"

namespace ps {

Vec2 RectTransform::anchoredPosition() const {
  Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3 cur = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, cur.z});
}

namespace {

// Maps a widget's own units to canvas units: canvas = origin + scale * local.
struct Frame {
  Vec2 origin;
  Vec2 scale{1, 1};
  Vec2 localMin;
  Vec2 size;
};

bool IsRootCanvas(const GameObject& o) { return !o.parent() && o.GetComponent<Canvas>(); }

// Recurses up to the object without a parent, which spans the reference canvas whatever components
// it has, then applies each level's anchors, pivot and scale on the way back down.
Frame FrameOf(const GameObject& o) {
  Vec3 ls = o.transform().localScale();
  if (!o.parent()) {
    Frame f;
    f.size = kReferenceCanvas;
    f.origin = kReferenceCanvas * 0.5f;
    f.scale = {ls.x, ls.y};
    f.localMin = kReferenceCanvas * -0.5f;
    return f;
  }
  Frame parent = FrameOf(*o.parent());
  const RectTransform* rt = o.GetComponent<RectTransform>();
  // Without a rect transform a widget fills its parent.
  Vec2 aMin = rt ? rt->anchorMin : Vec2{0, 0};
  Vec2 aMax = rt ? rt->anchorMax : Vec2{1, 1};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 delta = rt ? rt->sizeDelta : Vec2{0, 0};
  Vec3 lp = o.transform().localPosition();
  // With the default anchors, pivot and size, directly under an unscaled root, both reference
  // points are (0, 0). A local position of (10, 0) then gives origin (650, 360) and localMin (-50,
  // -50), so the rect runs from (600, 310) to (700, 410).
  Vec2 refMin = parent.localMin + parent.size * aMin;
  Vec2 refMax = parent.localMin + parent.size * aMax;
  Frame f;
  f.size = (refMax - refMin) + delta;
  Vec2 pivotPoint = refMin + (refMax - refMin) * pivot + Vec2{lp.x, lp.y};
  f.origin = parent.origin + parent.scale * pivotPoint;
  f.scale = parent.scale * Vec2{ls.x, ls.y};
  f.localMin = f.size * pivot * -1.0f;
  return f;
}

// Parents come before their children, so children draw on top; an inactive or destroyed object
// takes its whole subtree out.
void Collect(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  out.push_back(&o);
  for (std::size_t i = 0; i < o.children().size(); ++i) Collect(*o.children()[i], out);
}

}  // namespace

UiRect ComputeRect(const GameObject& object) {
  Frame f = FrameOf(object);
  Vec2 a = f.origin + f.scale * f.localMin;
  Vec2 b = f.origin + f.scale * (f.localMin + f.size);
  UiRect r;
  // A negative scale swaps the two corners, so they are sorted again to keep min below max.
  r.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
  r.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
  r.scale = f.scale;
  return r;
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  trace::Emit("click", {{"name", gameObject().name()}});
  auto listeners = listeners_;  // a listener may change the list
  for (auto& fn : listeners) fn();
  return true;
}

void Button::OnPointerDown() {
  if (interactable) pressed_ = true;
}

void Button::OnPointerUp() {
  if (!pressed_) return;
  // Cleared before Click, so listeners already see the button as released.
  pressed_ = false;
  Click();
}

void Slider::SetValue(float v) {
  // Clamped before the comparison, so pushing a slider past the end it already rests on tells
  // nobody.
  v = Clamp(v, minValue, maxValue);
  if (v == value_) return;
  value_ = v;
  auto listeners = listeners_;
  for (auto& fn : listeners) fn(v);
}

std::vector<GameObject*> UiDrawOrder(Runtime& runtime) {
  std::vector<std::pair<int, GameObject*>> canvases;
  for (auto& o : runtime.objects())
    // A disabled canvas draws nothing and takes no taps (an overlay while
    // none of its pages is up).
    if (IsRootCanvas(*o) && o->activeSelf() && !o->destroyed() &&
        o->GetComponent<Canvas>()->enabled())
      canvases.emplace_back(o->GetComponent<Canvas>()->sortOrder, o.get());
  // Stable, so canvases with equal sortOrder keep the runtime's object order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<GameObject*> out;
  for (auto& [order, canvas] : canvases) Collect(*canvas, out);
  return out;
}

UiHit UiRaycast(Runtime& runtime, Vec2 point) {
  std::vector<GameObject*> order = UiDrawOrder(runtime);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    const Graphic* g = o->GetComponent<Graphic>();
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    UiRect r = ComputeRect(*o);
    Vec2 size = r.size();
    // Contains counts the edges as inside, so an empty rect has to be ruled out separately.
    if (size.x <= 0 || size.y <= 0 || !r.Contains(point)) continue;
    UiHit hit{o, nullptr};
    for (GameObject* p = o; p; p = p->parent())
      if (auto* b = p->GetComponent<Button>()) {
        hit.button = b;
        break;
      }
    // The topmost target ends the search even without a button, which is how a plain panel shields
    // the buttons beneath it.
    return hit;
  }
  return {};
}

}  // namespace ps
