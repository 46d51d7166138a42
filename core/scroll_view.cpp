/*
 * Turns wheel and pointer input into sideways movement of the content. A press inside the view
 * starts tracking, enough travel turns it into a drag that cancels button presses, and release
 * resets both states.
 */
#include "core/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "core/game_object.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

void ScrollView::Update() {
  if (!content) return;
  const Input& in = runtime().input();
  const UiRect view = ComputeRect(gameObject());
  if (in.scrollDelta() != 0 && view.Contains(in.pointerPosition()))
    MoveBy(view, in.scrollDelta() * wheelStep);
  if (in.pointerDown() && view.Contains(in.pointerPosition())) {
    tracking_ = true;
    dragging_ = false;
    travelled_ = 0;
  }
  if (!in.pointerHeld()) {
    tracking_ = dragging_ = false;
    return;
  }
  if (!tracking_) return;
  const float dx = in.pointerDelta().x;
  // Path length, not net offset: moves of 5, -4 and 3 add up to 12 and reach the default
  // threshold.
  travelled_ += std::abs(dx);
  if (!dragging_ && travelled_ >= dragThreshold) {
    dragging_ = true;
    CancelPresses();
  }
  if (dragging_) MoveBy(view, dx);
}

// With a view of 300 and content of 500 resting at 0, the range is -200 to 0, so a dx of -250
// stops at -200.
void ScrollView::MoveBy(const UiRect& view, float dx) {
  const float viewWidth = view.size().x;
  const float contentWidth = ComputeRect(content->gameObject()).size().x;
  Vec2 at = content->anchoredPosition();
  // Within the content's ends, or wherever the game itself put it.
  const float lo = std::min({0.0f, viewWidth - contentWidth, at.x});
  const float hi = std::max(0.0f, at.x);
  at.x = std::clamp(at.x + dx, lo, hi);
  content->SetAnchoredPosition(at);
}

void ScrollView::CancelPresses() {
  std::vector<GameObject*> stack{&content->gameObject()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* b = o->GetComponent<Button>()) b->CancelPress();
    for (GameObject* c : o->children()) stack.push_back(c);
  }
}

}  // namespace ps
