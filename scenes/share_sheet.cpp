/*
 * Builds the share sheet once, on a canvas that survives scene changes. The component sits on the
 * canvas and the visible part is a child panel, so the sheet can be closed by switching off the
 * panel while the component stays active.
 */
#include "scenes/share_sheet.h"

#include "core/back_handler.h"
#include "core/runtime.h"
#include "scenes/ui_builder.h"
#include "services/share_sheet.h"

namespace ps {
namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

ShareSheet& BuildShareSheet(Runtime& rt) {
  UiBuilder ui(rt);
  // Above the scenes' pop-ups: a share starts from them too.
  GameObject& canvas = ui.Canvas("shareSheetCanvas", 60);
  rt.DontDestroyOnLoad(canvas);  // the hub's, for the whole run
  auto& sheet = canvas.AddComponent<ShareSheet>();
  Image& backdrop = ui.Panel(canvas, "shareSheet", Rect::Fill(), palette::kBackdrop, 0);
  sheet.panel = &backdrop.gameObject();
  sheet.panel->SetActive(false);
  // The back handler is on the panel, not the canvas, so it is switched on and off together with
  // the sheet.
  sheet.panel->AddComponent<BackHandler>().onBack = [&sheet] { sheet.Close(); };

  GameObject& box =
      ui.Panel(*sheet.panel, "shareBox", Rect::At(kCentre, {0, 0}, {820, 460})).gameObject();
  Image& header =
      ui.Panel(box, "shareHeader", Rect::At({0.5f, 1}, {0, -40}, {820, 80}), palette::kPanelHeader);
  sheet.captionTxt = &ui.Label(header.gameObject(), "shareCaption", "", Rect::Fill(), 40, true);

  // The game's picture, as the store shows it beside the link.
  Image& icon = ui.Panel(box, "shareIcon", Rect::At(kCentre, {-300, 40}, {150, 150}),
                         palette::kSecondary, 24);
  ui.Label(icon.gameObject(), "shareIconMark", "P", Rect::Fill(), 96, true);
  sheet.iconImg = &icon;
  // Centred at 95 and 590 wide, the text runs from -200 to 390, clear of the icon, which ends at
  // -225.
  sheet.bodyTxt = &ui.Label(box, "shareText", "", Rect::At(kCentre, {95, 40}, {590, 190}), 24);
  sheet.bodyTxt->alignment = Text::Align::kLeft;

  // The three buttons span -380 to -120, -100 to 160 and 180 to 380: gaps of 20, inside the box's
  // half width of 410.
  ui.ButtonWith(
      box, "shareCopyBtn", "COPY TEXT", Rect::At(kCentre, {-250, -150}, {260, 72}),
      [&sheet] { sheet.CopyText(); }, palette::kSecondary);
  ui.ButtonWith(box, "shareOpenBtn", "OPEN STORE", Rect::At(kCentre, {30, -150}, {260, 72}),
                [&sheet] { sheet.OpenStore(); });
  ui.ButtonWith(
      box, "shareCloseBtn", "CLOSE", Rect::At(kCentre, {280, -150}, {200, 72}),
      [&sheet] { sheet.Close(); }, palette::kCancel);
  return sheet;
}

}  // namespace ps
