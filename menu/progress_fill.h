// A bar that fills as time passes while it is shown: the splash's over its
// fixed wait, a loading page's toward full. Real time, so a paused game
// (time scale 0) still sees it move.
#pragma once

#include "core/component.h"

namespace ps {

class Image;

class ProgressFill : public Component {
 public:
  Image* fill = nullptr;  // a filled image; its share is set each frame
  float seconds = 4;      // from empty to full

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  float elapsed_ = 0;
};

}  // namespace ps
