/*
 * Nests a horizontally filled image inside a track and puts a ProgressFill on the track to drive
 * it; neither image takes presses.
 */
#include "scenes/progress_bar.h"

#include "core/game_object.h"
#include "menu/progress_fill.h"

namespace ps {

Image& ProgressBar(UiBuilder& ui, GameObject& parent, const std::string& name, Rect rect,
                   float seconds, Color colour) {
  Image& track = ui.Panel(parent, name, rect, Color::Hex(0x0b1118), 0);
  track.raycastTarget = false;
  Rect inner = Rect::Fill();
  // A negative size shrinks the stretched rect: 8 less each way leaves 4 units of track visible on
  // every side.
  inner.size = {-8, -8};
  Image& fill = ui.Panel(track.gameObject(), name + "Fill", inner, colour, 0);
  fill.type = Image::Type::kFilledHorizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  auto& timer = track.gameObject().AddComponent<ProgressFill>();
  timer.fill = &fill;
  timer.seconds = seconds;
  return fill;
}

}  // namespace ps
