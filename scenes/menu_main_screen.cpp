// The main screen: the title and its five buttons, which start scaled to
// nothing and pop in as the menu opens, plus the coin counter on every
// screen and the back button on every screen but this one.
#include "core/runtime.h"
#include "menu/menu.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

// Anchors are fractions of the parent with y pointing up, so offsets from the top edge are
// negative, as are those from the right edge.
constexpr Vec2 kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};

// Scaled to nothing but left active, so the object can be animated in without being switched on
// first. Anything passed through here stays invisible until something scales it up.
GameObject& Hidden(GameObject& o) {
  o.transform().SetLocalScale({0, 0, 0});
  return o;
}

}  // namespace

void BuildMainScreen(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  Text& title = ui.Label(canvas, "title_Menu", "PARKSHIFT", Rect::At(kCentre, {0, 230}, {900, 110}),
                         48, true);
  menu.screens.title_Menu = &Hidden(title.gameObject());

  // Makes a centred button, hides it and returns its object for the menu to keep. The handlers
  // passed in hold a reference to the menu, which must outlive the buttons.
  auto button = [&](const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
                    std::function<void()> onClick, Color color) -> GameObject* {
    Button& b = ui.ButtonWith(canvas, name, caption, Rect::At(kCentre, pos, size),
                              std::move(onClick), color);
    return &Hidden(b.gameObject());
  };
  menu.screens.playBtn_Menu = button(
      "playBtn_Menu", "PLAY", {0, 40}, {360, 96}, [&menu] { menu.OnPlayAtMenu(); },
      palette::kPrimary);
  menu.screens.store_Menu = button(
      "store_Menu", "SHOP", {-190, -90}, {260, 72}, [&menu] { menu.OnShop(); },
      palette::kSecondary);
  menu.screens.settings_Menu = button(
      "settings_Menu", "SETTINGS", {190, -90}, {260, 72}, [&menu] { menu.OnSettingOpen(); },
      palette::kSecondary);
  menu.screens.rate_Menu = button(
      "rate_Menu", "RATE", {-190, -185}, {260, 72}, [&menu] { menu.OnRate(); },
      palette::kSecondary);
  menu.screens.moreGame_Menu = button(
      "moreGame_Menu", "MORE GAMES", {190, -185}, {260, 72}, [&menu] { menu.OnMoreGame(); },
      palette::kSecondary);

  // The counter and the back button do not go through Hidden, so they have their full size from
  // the start.
  Image& coins =
      ui.Panel(canvas, "coinsBg", Rect::At(kTopRight, {-120, -45}, {210, 60}), palette::kHud);
  ui.Panel(coins.gameObject(), "coinIcon", Rect::At({0, 0.5f}, {30, 0}, {36, 36}),
           Color::Hex(0xf2c511), 18);
  // The zero is only a starting text; the menu gets the label's pointer to write the balance.
  menu.coinsTxt = &ui.Label(coins.gameObject(), "coinsTxt", "0",
                            Rect::At(kCentre, {20, 0}, {150, 50}), 28, true);

  Button& back = ui.ButtonWith(
      canvas, "backBtn", "<", Rect::At(kTopLeft, {60, -50}, {76, 76}),
      [&menu] { menu.HandleBackEvent(); }, palette::kHud);
  // Handed to the menu so that it can show or hide the button from screen to screen.
  menu.screens.backBtn = &back.gameObject();
}

}  // namespace ps
