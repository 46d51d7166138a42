// Moves the menu camera between its views as its animator's "Index" says
// (0 the main view, 1 the showroom), easing over a short time.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class MenuCameraRig : public Component {
 public:
  struct View {
    Vec3 position;
    Vec3 eulerAngles;
  };
  std::vector<View> views;  // by "Index"
  float followRate = 6;     // share of the way covered per second, roughly

  void Start() override;
  void LateUpdate() override;

 private:
  const View* Wanted() const;
};

}  // namespace ps
