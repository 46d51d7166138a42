// The pages drawn over every screen: the exit page the back key toggles,
// and the loading page with its tip.
#include "core/runtime.h"
#include "menu/menu.h"
#include "scenes/menu_parts.h"
#include "scenes/progress_bar.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {
// Builds both pages once, stores pointers to them in the menu and leaves them inactive until
// something activates them. The exit page's two buttons only forward to the menu. Their lambdas
// hold the menu by reference, so it must outlive the canvas.
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

void BuildMenuOverlays(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  Image& backdrop = ui.Panel(canvas, "exitPage", Rect::Fill(), palette::kBackdrop, 0);
  GameObject& exit = backdrop.gameObject();
  menu.screens.exitPage = &exit;
  Image& box = ui.Panel(exit, "exitBox", Rect::At(kCentre, {0, 0}, {600, 320}));
  GameObject& b = box.gameObject();
  Image& header =
      ui.Panel(b, "exitHeader", Rect::At({0.5f, 1}, {0, -40}, {600, 80}), palette::kPanelHeader);
  ui.Label(header.gameObject(), "exitTitle", "QUIT GAME?", Rect::Fill(), 48, true);
  ui.Label(b, "exitMsg", "Do you really want to leave?", Rect::At(kCentre, {0, 20}, {540, 50}), 22);
  ui.ButtonWith(
      b, "noBtn_Exit", "NO", Rect::At(kCentre, {-130, -90}, {220, 70}),
      [&menu] { menu.HideExitPage(); }, palette::kPrimary);
  ui.ButtonWith(
      b, "quitBtn", "QUIT", Rect::At(kCentre, {130, -90}, {220, 70}), [&menu] { menu.OnQuit(); },
      palette::kCancel);
  // Switched off only after its contents are in place; the box, header and buttons are children,
  // so this one call hides them all.
  exit.SetActive(false);

  Image& page = ui.Panel(canvas, "loadingPage", Rect::Fill(), Color::Hex(0x16202b), 0);
  GameObject& p = page.gameObject();
  menu.loadingPage = &p;
  ui.Label(p, "loadingTitle", "LOADING...", Rect::At(kCentre, {0, 60}, {800, 80}), 48, true);
  // Starts empty; the pointer kept in the menu lets the message be written later without a search
  // by name.
  menu.loadingMsg = &ui.Label(p, "loadingMsg", "", Rect::At(kCentre, {0, -40}, {1100, 60}), 22);
  // The returned fill can be ignored, as the timer on the track holds its own pointer to it.
  ProgressBar(ui, p, "loadingProgress", Rect::At(kCentre, {0, -130}, {640, 28}), 2);
  p.SetActive(false);
}

}  // namespace ps
