/*
 * Fills an image from summed unscaled time: enabling restarts the sum, updates add to it, and a
 * duration of zero or less shows the bar full.
 */
#include "menu/progress_fill.h"

#include "core/math.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

void ProgressFill::OnEnable() {
  elapsed_ = 0;
  Apply();
}

void ProgressFill::Update() {
  elapsed_ += runtime().clock().unscaledDeltaTime;
  Apply();
}

void ProgressFill::Apply() {
  if (fill) fill->fillAmount = seconds > 0 ? Clamp01(elapsed_ / seconds) : 1;
}

}  // namespace ps
