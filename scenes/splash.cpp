#include "scenes/splash.h"

#include "core/runtime.h"
#include "data/pref_set_up_manager.h"
#include "menu/splash_loader.h"
#include "scenes/hub.h"
#include "scenes/ui_builder.h"

namespace ps {

void BuildSplash(Runtime& rt) {
  UiBuilder ui(rt);
  GameObject& canvas = ui.Canvas("splashCanvas");
  GameObject& bgObject = ui.Group(canvas, "splashBg", Rect::Fill());
  auto& bg = bgObject.AddComponent<RawImage>();
  bg.texture = "splash";
  bg.color = Color::Hex(0x1b2633);
  ui.Label(bgObject, "splashTitle", "PARKSHIFT", Rect::At({0.5f, 0.5f}, {0, 20}, {900, 120}), 48,
           true);

  // First-run defaults before anything reads them (the daily reward's time).
  rt.CreateObject("PrefSetUpManager").AddComponent<PrefSetUpManager>();

  // The service hub lives for the whole run.
  GameObject& hub = BuildHub(rt);

  auto& loader = rt.CreateObject("SplashLoader").AddComponent<SplashLoader>();
  loader.bg = &bg;
  loader.adsParents = &hub;
}

}  // namespace ps
