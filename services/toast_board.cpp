/*
 * Shows queued messages one at a time. Show starts a message at once if the board is idle, which
 * an empty showing_ marks; otherwise it waits until Update finds the current one's time over. Next
 * then brings up the oldest waiting message, or hides the panel when there is none.
 */
#include "services/toast_board.h"

#include <algorithm>

#include "core/game_object.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

// Wide enough for the text at the label's size, never wider than the screen.
float PanelWidth(const std::string& msg, int fontSize) {
  // An estimate from the byte count: 20 bytes at size 30 give 330, and 394 with the margin; 5
  // bytes give 146.5, raised to 240.
  const float text = static_cast<float>(msg.size()) * static_cast<float>(fontSize) * 0.55f;
  return std::clamp(text + 64.0f, 240.0f, kReferenceCanvas.x - 80.0f);
}

}  // namespace

void ToastBoard::Awake() {
  Publish(this);
  runtime().DontDestroyOnLoad(gameObject());
  if (panel) panel->gameObject().SetActive(false);
}

void ToastBoard::Show(const std::string& msg) {
  if (waiting_.size() >= kMaxWaiting) {
    log::ErrorOnce("toast.full", "too many toasts at once; dropped: " + msg);
    return;
  }
  waiting_.push_back(msg);
  if (showing_.empty()) Next();
}

void ToastBoard::Update() {
  if (!showing_.empty() && RealTime() >= until_) {
    showing_.clear();
    Next();
  }
}

void ToastBoard::Next() {
  if (waiting_.empty()) {
    if (panel) panel->gameObject().SetActive(false);
    return;
  }
  showing_ = waiting_.front();
  waiting_.pop_front();
  until_ = RealTime() + kSeconds;
  if (label) label->text = showing_;
  if (panel) {
    auto* rect = panel->gameObject().GetComponent<RectTransform>();
    if (rect && label) rect->sizeDelta.x = PanelWidth(showing_, label->fontSize);
    panel->gameObject().SetActive(true);
  }
}

}  // namespace ps
