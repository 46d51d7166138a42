#include "scenes/menu.h"

#include "core/runtime.h"
#include "menu/menu.h"
#include "scenes/menu_parts.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"

namespace ps {

void BuildMenu(Runtime& rt) {
  UiBuilder ui(rt);

  // The controller comes first so it is published before the switches wake.
  GameObject& controller = rt.CreateObject("Menu");
  auto& menu = controller.AddComponent<Menu>();
  // Until the built-in settings are loaded from content.
  menu.services.termsOfUseUrl = "https://parkshift.example/terms-of-use";
  menu.services.privacyPolicyUrl = "https://parkshift.example/privacy-policy";

  BuildMenuWorld(rt, menu);

  // Screens below, pop-ups and the full pages above them.
  GameObject& canvas = ui.Canvas("menuCanvas");
  GameObject& popUps = ui.Canvas("popUpCanvas", 10);
  VideoPopUp& offer = BuildVideoPopUp(ui, popUps);

  BuildMainScreen(ui, canvas, menu);
  BuildSettingsPanel(ui, canvas, menu);
  BuildShopPage(ui, canvas, menu);
  BuildLevelList(ui, canvas, menu);
  BuildShowroom(ui, canvas, menu, offer);

  BuildDailyRewardPanel(ui, popUps);
  // Above the daily reward, which opens by itself: a message is never hidden.
  BuildPopUp(ui, popUps);
  BuildMenuOverlays(ui, popUps, menu);
  BuildTestRewardVideo(ui);
}

}  // namespace ps
