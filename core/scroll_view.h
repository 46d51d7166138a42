// A sideways list the player drags with the pointer (or turns with the
// mouse wheel), as a phone's list scrolls. A drag past a few units is a
// scroll, not a tap: the button it started on is not clicked.
#pragma once

#include "core/component.h"

namespace ps {

class RectTransform;
struct UiRect;

class ScrollView : public Component {
 public:
  RectTransform* content = nullptr;  // moved within this object's rect
  float dragThreshold = 12;          // canvas units before a press becomes a drag
  float wheelStep = 120;             // canvas units a wheel notch moves

  void Update() override;
  bool dragging() const { return dragging_; }

 private:
  void MoveBy(const UiRect& view, float dx);
  void CancelPresses();

  bool tracking_ = false, dragging_ = false;
  float travelled_ = 0;
};

}  // namespace ps
