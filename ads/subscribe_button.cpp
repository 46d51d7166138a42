#include "ads/subscribe_button.h"

#include "ads/j_all_calls.h"
#include "ads/j_free_credit.h"
#include "core/game_object.h"
#include "core/log.h"
#include "core/ui.h"

namespace ps {

void SubscribeButton::Awake() {
  if (JAllCalls::instance && JAllCalls::IsSubscribeChannel()) OnSubscribed();
}

void SubscribeButton::OnEnable() {
  log::Debug("Subscribed Event Added");
  JFreeCredit::OnSubscribed.Add(this, [this] { OnSubscribed(); });
}

void SubscribeButton::OnDisable() {
  log::Debug("Subscribed Event Removed");
  JFreeCredit::OnSubscribed.Remove(this);
}

// A button destroyed while enabled is disabled first; this is for one that
// goes with its runtime's teardown without that.
void SubscribeButton::OnDestroy() { JFreeCredit::OnSubscribed.Remove(this); }

void SubscribeButton::OnSubscribed() {
  if (auto* b = gameObject().GetComponent<Button>()) b->interactable = false;
}

void SubscribeButton::SubscribeNow() {
  if (JAllCalls::instance) JAllCalls::instance->OnYoutubeSubscribeClick();
}

}  // namespace ps
