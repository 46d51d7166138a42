// Toasts as the player sees them: a short message over the game near the
// bottom of the screen for about two seconds of real time, one after the
// other when several come. Its canvas lies above every other (ad pages and
// promotion overlays too) and takes no input; the hub builds it and it is
// kept across scene loads.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class Image;
class Text;

class ToastBoard : public Component, public Published<ToastBoard> {
 public:
  static constexpr int kSortOrder = 30000;  // above every other canvas
  static constexpr float kSeconds = 2.0f;   // real time each toast stays
  static constexpr std::size_t kMaxWaiting = 8;

  Image* panel = nullptr;  // the toast's box; hidden while nothing shows
  Text* label = nullptr;

  void Awake() override;
  void Update() override;

  // Queues `msg`; past kMaxWaiting waiting toasts a new one is dropped.
  void Show(const std::string& msg);
  // The toast on screen; empty when none.
  const std::string& showing() const { return showing_; }
  std::size_t waiting() const { return waiting_.size(); }

 private:
  void Next();

  std::deque<std::string> waiting_;
  std::string showing_;
  double until_ = 0;  // real time the shown toast goes
};

}  // namespace ps
