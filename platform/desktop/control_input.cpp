#include "platform/desktop/control_input.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

// Copied first: a handler may add or remove components.
void SendPointer(GameObject& o, bool down) {
  std::vector<Component*> live;
  for (auto& c : o.components()) live.push_back(c.get());
  for (Component* c : live) {
    if (c->destroyed()) continue;
    if (down)
      c->OnPointerDown();
    else
      c->OnPointerUp();
  }
}

Button* FirstActiveButton(Runtime& rt, const std::string& name) {
  for (GameObject* o : rt.FindAll(name))
    if (o->activeInHierarchy())
      if (auto* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

bool StillExists(Runtime& rt, const GameObject* o) {
  return std::any_of(rt.objects().begin(), rt.objects().end(),
                     [o](auto& p) { return p.get() == o && !p->destroyed(); });
}

bool Related(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = a; p; p = p->parent())
    if (p == b) return true;
  return false;
}

// A key presses a control as a finger would: not through something drawn
// over it (an ad page, a pop-up's backdrop).
bool Covered(Runtime& rt, const GameObject& control) {
  if (!control.GetComponent<RectTransform>()) return false;
  const UiHit hit = UiRaycast(rt, ComputeRect(control).center());
  if (!hit.graphic) return false;
  return !Related(hit.graphic, &control) && !Related(&control, hit.graphic);
}

}  // namespace

void ApplyControlCommands(Runtime& rt, const std::vector<ControlCommand>& commands) {
  using T = ControlCommand::Type;
  for (const ControlCommand& c : commands) {
    switch (c.type) {
      case T::kPress:
      case T::kRelease:
        // A release always goes through, so nothing stays held.
        if (GameObject* o = rt.Find(c.target))
          if (c.type == T::kRelease || !Covered(rt, *o)) SendPointer(*o, c.type == T::kPress);
        break;
      case T::kClick:
        if (Button* b = FirstActiveButton(rt, c.target); b && !Covered(rt, b->gameObject())) {
          b->OnPointerDown();
          b->OnPointerUp();
        }
        break;
      case T::kKeyDown:
      case T::kKeyUp:
        rt.input().SetKey(c.key, c.type == T::kKeyDown);
        break;
    }
  }
}

void PointerPresser::Down(Runtime& rt, Vec2 canvasPoint) {
  if (pressed_) Up(rt);
  UiHit hit = UiRaycast(rt, canvasPoint);
  pressed_ = hit.button ? &hit.button->gameObject() : hit.graphic;
  if (pressed_) SendPointer(*pressed_, true);
}

void PointerPresser::Up(Runtime& rt) {
  GameObject* o = std::exchange(pressed_, nullptr);
  // The press may have removed the widget (a page that closes itself).
  if (o && StillExists(rt, o)) SendPointer(*o, false);
}

}  // namespace ps
