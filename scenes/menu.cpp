#include "scenes/menu.h"

#include "core/runtime.h"
#include "scenes/ui_builder.h"

namespace ps {

void BuildMenu(Runtime& rt) {
  UiBuilder ui(rt);
  GameObject& canvas = ui.Canvas("menuCanvas");
  ui.Panel(canvas, "menuBackground", Rect::Fill(), Color::Hex(0x1b2633), 0);
  ui.Label(canvas, "menuTitle", "PARKSHIFT", Rect::At({0.5f, 0.5f}, {0, 140}, {900, 100}), 48,
           true);
  ui.Label(canvas, "menuNote", "The full menu is on its way.",
           Rect::At({0.5f, 0.5f}, {0, 60}, {900, 50}), 22);
  ui.ButtonWith(canvas, "playBtn_Menu", "PLAY", Rect::At({0.5f, 0.5f}, {0, -60}, {320, 84}),
                [&rt] { rt.scenes().Load("InGame"); });
}

}  // namespace ps
