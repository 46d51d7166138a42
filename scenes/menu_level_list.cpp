// The level list: one button per level in a row that the menu scrolls to
// the current level. The page waits off to the right and slides in.
#include <string>

#include "core/runtime.h"
#include "core/scroll_view.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "scenes/level_loader.h"
#include "scenes/menu_parts.h"
#include "scenes/placeholder_world.h"
#include "scenes/ui_builder.h"
#include "scenes/vehicle_catalog.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Two levels a column in the scroll table: a column is 650 wide.
constexpr float kMargin = 50, kStep = 325, kButtonWidth = 290;
constexpr Color kGold = Color::Hex(0xf2c511);
constexpr Color kStarOff = Color::Hex(0x1b2633, 0.6f);

// Creates the widgets of one level's button and hands them to its LevelButtons component by
// pointer; the title, best score and watch texts start empty for it to fill. Creation order
// matters, since later children are drawn over earlier ones and the two covers rely on that.
void BuildLevelButton(UiBuilder& ui, GameObject& content, int n) {
  std::string s = std::to_string(n);
  // Positions are button centres measured from the content's left edge: level 1 is at 50 + 145 =
  // 195 and level 2 at 520, which leaves a gap of 35 between buttons.
  Rect r = Rect::At({0, 0.5f}, {kMargin + kStep * static_cast<float>(n - 1) + kButtonWidth / 2, 0},
                    {kButtonWidth, 330});
  Button& button = ui.ButtonWith(content, "LevelButton" + s, "", r, nullptr, palette::kPanelHeader);
  GameObject& b = button.gameObject();
  auto& lb = b.AddComponent<LevelButtons>();
  lb.levelNo = n;

  lb.levelText =
      &ui.Label(b, "levelText" + s, "", Rect::At({0.5f, 1}, {0, -36}, {260, 50}), 28, true);
  ui.Label(b, "bestCaption" + s, "BEST", Rect::At(kCentre, {0, 66}, {200, 30}), 22);
  lb.levelBest = &ui.Label(b, "levelBest" + s, "", Rect::At(kCentre, {0, 30}, {200, 40}), 32, true);

  // Each place holds two images at the same spot, x = -70, 0 and 70: a dim slot that always shows
  // and a gold star above it. The stars are stored from left to right, so index 0 is the leftmost.
  for (int i = 0; i < 3; ++i) {
    Vec2 pos{-70.0f + 70.0f * static_cast<float>(i), -30};
    Image& slot = ui.Panel(b, "starSlot" + s + "_" + std::to_string(i + 1),
                           Rect::At(kCentre, pos, {50, 50}), kStarOff, 0);
    slot.sprite = "star";
    Image& star = ui.Panel(b, "star" + s + "_" + std::to_string(i + 1),
                           Rect::At(kCentre, pos, {50, 50}), kGold, 0);
    star.sprite = "star";
    star.gameObject().SetActive(false);  // the button shows the earned ones
    lb.stars.push_back(&star.gameObject());
  }

  Image& open =
      ui.Panel(b, "unlockObj" + s, Rect::At({0.5f, 0}, {0, 45}, {200, 56}), palette::kPrimary, 14);
  ui.Label(open.gameObject(), "unlockText" + s, "PLAY", Rect::Fill(), 28, true);
  lb.unlockObj = &open.gameObject();

  // A dark cover over the button while the level is locked, the padlock in
  // the star row (a locked level has none), clear of the best score.
  Image& lock = ui.Panel(b, "lockObj" + s, Rect::Fill(), palette::kBackdrop, 14);
  GameObject& l = lock.gameObject();
  ui.Panel(l, "padlock" + s, Rect::At(kCentre, {0, -33}, {80, 80}), kGold, 0).sprite = "padlock";
  lb.lockObj = &l;
  // Sits at the same spot as the PLAY panel, but is created after the lock cover, so it stays
  // readable on top of it.
  lb.watchText =
      &ui.Label(b, "watchText" + s, "", Rect::At({0.5f, 0}, {0, 45}, {240, 50}), 28, true);

  // The file is read when this is called, not while the list is built. The number is captured by
  // value because the callback outlives this function.
  lb.checkAvailable = [n] { return LevelPlayable(ContentDir(), n); };
  // This cover fills the whole button and hides the normal title, so it carries a title of its
  // own. It starts switched off.
  Image& unavailable = ui.Panel(b, "unavailableObj" + s, Rect::Fill(), Color::Hex(0x1b2633), 14);
  ui.Label(unavailable.gameObject(), "unavailableTitle" + s, "Level " + s,
           Rect::At({0.5f, 1}, {0, -36}, {260, 50}), 28, true);
  ui.Label(unavailable.gameObject(), "unavailableText" + s, "NOT AVAILABLE",
           Rect::At(kCentre, {0, -20}, {260, 50}), 26, true);
  unavailable.gameObject().SetActive(false);
  lb.unavailableObj = &unavailable.gameObject();
}

}  // namespace

void BuildLevelList(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  GameObject& page = ui.Group(canvas, "levelSelectPage", Rect::Fill());
  menu.screens.levelSelectPage = &page;
  Image& header = ui.Panel(page, "levelSelectHeader", Rect::At({0.5f, 1}, {0, -60}, {600, 80}),
                           palette::kPanelHeader);
  ui.Label(header.gameObject(), "levelSelectTitle", "SELECT LEVEL", Rect::Fill(), 48, true);
  // The click handlers keep a reference to the menu, so the menu must live as long as the page's
  // buttons.
  ui.ButtonWith(
      page, "closeBtn_LevelSelection", "X", Rect::At({1, 1}, {-60, -130}, {76, 76}),
      [&menu] { menu.OnLevelSeletionClose(); }, palette::kCancel);

  // Between the back button and the header, clear of both.
  ui.ButtonWith(
      page, "shopBtn_LevelSelection", "SHOP", Rect::At({0, 1}, {210, -60}, {170, 70}),
      [&menu] { menu.OnShop(); }, palette::kSecondary);

  Rect viewport = Rect::At({0.5f, 0.5f}, {0, -30}, {0, 380});
  // The rectangle is given a width of 0 and then anchored to both sides of the page. With
  // stretched anchors the width counts as an addition to the parent's, so the viewport is exactly
  // as wide as the page; without them it would have no width.
  GameObject& view = ui.Group(page, "levelViewport", viewport);
  auto* viewRect = view.GetComponent<RectTransform>();
  viewRect->anchorMin = {0, 0.5f};
  viewRect->anchorMax = {1, 0.5f};

  // With 10 levels the content would be 100 + 3250 = 3350 wide. The left pivot keeps its left edge
  // on the viewport's left edge at x = 0, so scrolling to later levels moves it to negative x.
  Rect c = Rect::At({0, 0.5f}, {0, 0}, {kMargin * 2 + kStep * kLevelCount, 360});
  c.pivot = {0, 0.5f};
  GameObject& content = ui.Group(view, "contentLevelSelection", c);
  menu.levelList.contentLevelSelection = content.GetComponent<RectTransform>();
  view.AddComponent<ScrollView>().content = menu.levelList.contentLevelSelection;
  for (int n = 1; n <= kLevelCount; ++n) BuildLevelButton(ui, content, n);

  // The page is both parked far to the right and inactive, so showing it takes a move as well as
  // an activation.
  page.transform().SetLocalPosition({7000, 0, 0});
  page.SetActive(false);
}

}  // namespace ps
