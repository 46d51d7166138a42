/*
 * Picks one handler for the Escape key by comparing canvas orders, so each Update can tell whether
 * the press is its own.
 */
#include "core/back_handler.h"

#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

int CanvasOrder(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* c = p->GetComponent<Canvas>()) return c->sortOrder;
  return 0;
}

}  // namespace

BackHandler* BackHandler::Front(const Runtime& rt) {
  BackHandler* front = nullptr;
  int frontOrder = 0;
  for (BackHandler* h : rt.AllOfType<BackHandler>()) {
    if (h->destroyed() || !h->enabled() || !h->gameObject().activeInHierarchy()) continue;
    const int order = CanvasOrder(h->gameObject());
    // On equal order the later in the list wins.
    if (!front || order >= frontOrder) front = h, frontOrder = order;
  }
  return front;
}

void BackHandler::Update() {
  Input& in = runtime().input();
  if (!in.GetKeyDown(Key::kEscape) || Front(runtime()) != this) return;
  // Taken before the callback, which may close this page and bring another handler to the front.
  in.TakeKeyDown(Key::kEscape);
  if (onBack) onBack();
}

}  // namespace ps
