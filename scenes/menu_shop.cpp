// The shop screen: the coin-video offer and the free-coins entries. It
// waits off to the right and slides in.
#include "ads/subscribe_button.h"
#include "core/runtime.h"
#include "menu/menu.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {
// Builds the shop as one full-screen group with a box inside, gives the menu the page and two of
// its buttons, then parks the page out of view and inactive. A press does nothing here but call a
// menu method. The lambdas hold the menu by reference, so it must outlive the buttons.
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

void BuildShopPage(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  GameObject& page = ui.Group(canvas, "storePage", Rect::Fill());
  menu.screens.storePage = &page;
  Image& box = ui.Panel(page, "storeBox", Rect::At(kCentre, {0, -20}, {760, 460}));
  GameObject& b = box.gameObject();
  Image& header =
      ui.Panel(b, "storeHeader", Rect::At({0.5f, 1}, {0, -40}, {760, 80}), palette::kPanelHeader);
  ui.Label(header.gameObject(), "storeTitle", "SHOP", Rect::Fill(), 48, true);

  ui.Label(b, "watchCoinsMsg", "Watch a video to get 500 coins",
           Rect::At(kCentre, {0, 90}, {680, 50}), 22);
  ui.ButtonWith(
      b, "watchCoinsBtn", "WATCH  +500", Rect::At(kCentre, {0, 20}, {360, 80}),
      [&menu] { menu.OnWatchToGetCoins(); }, palette::kPrimary);
  Button& credit = ui.ButtonWith(
      b, "freecredit_LS", "FREE COINS", Rect::At(kCentre, {-180, -110}, {300, 64}),
      [&menu] { menu.FreeCredit(); }, palette::kSecondary);
  Button& subscribe = ui.ButtonWith(
      b, "youtubeSubs_LS", "SUBSCRIBE", Rect::At(kCentre, {180, -110}, {300, 64}),
      [&menu] { menu.YouTubeScribeClick(); }, palette::kCancel);
  // Greyed when the free-coins page confirms a subscription over the shop.
  subscribe.gameObject().AddComponent<SubscribeButton>();
  // The menu gets the button objects themselves, not copies, so these pointers hold only while the
  // canvas keeps the shop page.
  menu.services.freecredit_LS = &credit.gameObject();
  menu.services.youtubeSubs_LS = &subscribe.gameObject();
  ui.ButtonWith(
      b, "closeBtn_Shop", "X", Rect::At({1, 1}, {-42, -42}, {64, 64}),
      [&menu] { menu.OnShopClose(); }, palette::kCancel);

  // Moving the page carries the box and everything in it along, so nothing inside needs an offset
  // of its own. Being shown takes both steps: activation and a move back into view.
  page.transform().SetLocalPosition({2500, 0, 0});
  page.SetActive(false);
}

}  // namespace ps
