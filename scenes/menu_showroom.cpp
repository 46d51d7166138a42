// The showroom's controls: the top bar with the two family tabs, the
// arrows, the panel of an open model (play) and of a locked one (price,
// buy, watch), and the notice that the second family is not open yet.
#include <array>
#include <string>

#include "core/runtime.h"
#include "menu/menu.h"
#include "rewards/video_pop_up.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_builder.h"
#include "scenes/vehicle_catalog.h"
#include "scenes/vehicle_stats.h"

namespace ps {
namespace {

// Creates the showroom's controls, fills menu.showroom with pointers to them, and leaves them
// shrunk, parked out of view or inactive for the menu to reveal. Presses go to the menu, except
// the watch button's, which opens the offer directly. Data comes back through onShown: given a
// family and a number, it writes the name and the three bars from the shared catalogue. The
// callbacks hold references to the menu, the offer and the name label, so these must live as long
// as the callbacks can run.
constexpr Vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Color kCoin = Color::Hex(0xf2c511);

// Scales the object to nothing and returns the same reference, so a caller can shrink it and take
// its address in one expression. The object stays active; it is unseen only because of its scale.
GameObject& Shrunk(GameObject& o) {
  o.transform().SetLocalScale({0, 0, 0});
  return o;
}

// Declared early because BuildTopBar calls it before its definition further down.
void BuildVehicleCard(UiBuilder& ui, GameObject& bar, Menu& menu);

void BuildTopBar(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  Rect r = Rect::At({0.5f, 1}, {0, 0}, {1280, 110});
  // With the pivot at the bar's own top centre and a zero offset, the bar hangs from the canvas's
  // top edge whatever its height.
  r.pivot = {0.5f, 1};
  Image& bar = ui.Panel(canvas, "topBa_Playerr", r, palette::kPanelHeader, 0);
  GameObject& b = bar.gameObject();
  menu.showroom.topBa_Playerr = &b;
  ui.ButtonWith(
      b, "closeBtn_PlayerSelection", "X", Rect::At({0, 0.5f}, {160, 0}, {76, 76}),
      [&menu] { menu.OnPlayerSelectionClose(); }, palette::kCancel);
  ui.Label(b, "playerSelectTitle", "SELECT VEHICLE", Rect::At({0, 0.5f}, {420, 0}, {360, 60}), 32,
           true);

  ui.ButtonWith(
      b, "shopBtn_Player", "SHOP", Rect::At({1, 0.5f}, {-560, 0}, {180, 70}),
      [&menu] { menu.OnShop(); }, palette::kSecondary);

  // Slot 0 is a null filler, so the list can be indexed by kind, 1 or 2. Code that walks the whole
  // list has to skip it.
  menu.showroom.tapType = {nullptr};
  const char* captions[] = {"RALLY", "RETRO"};
  for (int kind = 1; kind <= 2; ++kind) {
    std::string k = std::to_string(kind);
    // The tabs are 200 wide and their positions 220 apart, which leaves a gap of 20 between them.
    float x = kind == 1 ? -330.0f : -110.0f;
    // The kind is captured by value because the loop variable is gone by the time the tab is
    // pressed.
    Button& tab = ui.ButtonWith(
        b, "typeBtn" + k, "", Rect::At({1, 0.5f}, {x, 0}, {200, 70}),
        [&menu, kind] { menu.OnTapCars(kind); }, palette::kSecondary);
    // The selected tab's highlight; the menu shows only the current family's.
    Image& mark = ui.Panel(tab.gameObject(), "tapType" + k, Rect::Fill(), palette::kPrimary, 14);
    // The highlight covers the whole tab, so it must let presses through to the tab's button.
    mark.raycastTarget = false;
    menu.showroom.tapType.push_back(&mark.gameObject());
    // Added after the highlight, which fills the tab, so that the caption is drawn over it. This
    // is why the button itself gets an empty caption. The captions array counts from 0 while kind
    // counts from 1.
    ui.Label(tab.gameObject(), "typeBtn" + k + "Text", captions[kind - 1], Rect::Fill(), 28, true);
  }
  BuildVehicleCard(ui, b, menu);
  // Done last, to park the finished bar high above its place; the tabs and the card are its
  // children and move with it.
  b.transform().SetLocalPosition({0, 850, 0});
}

void BuildOpenPanel(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  GameObject& panel = ui.Group(canvas, "unlockItem", Rect::At(kBottom, {0, 90}, {600, 120}));
  menu.showroom.unlockItem = &panel;
  Button& play = ui.ButtonWith(
      panel, "playBtn_Player", "PLAY", Rect::At(kCentre, {0, 0}, {340, 92}),
      [&menu] { menu.OnPlayAt_Player(); }, palette::kPrimary);
  // Two things hide the play button: its own zero scale and the inactive panel around it. Both
  // must be undone before it can be seen.
  menu.showroom.unlockSubItem = {&Shrunk(play.gameObject())};
  panel.SetActive(false);
}

void BuildLockedPanel(UiBuilder& ui, GameObject& canvas, Menu& menu, VideoPopUp& offer) {
  GameObject& panel = ui.Group(canvas, "lockItem", Rect::At(kBottom, {0, 90}, {760, 120}));
  menu.showroom.lockItem = &panel;

  // The caption is empty because the button's face is made of three parts: the word, a coin and
  // the price.
  Button& buy = ui.ButtonWith(
      panel, "buyBtn_Player", "", Rect::At(kCentre, {-190, 0}, {340, 92}),
      [&menu] { menu.BuyCarusingCoins(); }, palette::kPrimary);
  GameObject& b = buy.gameObject();
  ui.Label(b, "buyLabel", "BUY", Rect::At({0, 0.5f}, {60, 0}, {100, 60}), 28, true);
  ui.Panel(b, "priceCoin", Rect::At(kCentre, {10, 0}, {34, 34}), kCoin, 17);
  // The zero is only a starting text; the menu keeps the pointer so that the price can be written
  // for the model on show.
  menu.showroom.priceText =
      &ui.Label(b, "priceText", "0", Rect::At({1, 0.5f}, {-80, 0}, {150, 60}), 28, true);

  Button& watch = ui.ButtonWith(
      panel, "watchBtn_Player", "", Rect::At(kCentre, {190, 0}, {340, 92}),
      [&offer] { offer.ShowPopUp(); }, palette::kSecondary);
  GameObject& w = watch.gameObject();
  ui.Label(w, "watchLabel", "WATCH", Rect::At({0, 0.5f}, {90, 0}, {160, 60}), 28, true);
  menu.showroom.watchToUnlockCarNText =
      &ui.Label(w, "watchToUnlockCarNText", "", Rect::At({1, 0.5f}, {-70, 0}, {120, 60}), 28, true);

  // Buy comes first and watch second. Both start at zero scale inside an inactive panel, as the
  // play button does.
  menu.showroom.lockSubItem = {&Shrunk(b), &Shrunk(w)};
  panel.SetActive(false);
}

// The model's name and its bars, under the top bar (so they leave with it).
void BuildVehicleCard(UiBuilder& ui, GameObject& bar, Menu& menu) {
  Image& card =
      ui.Panel(bar, "vehicleCard", Rect::At({0, 0}, {190, -102}, {340, 176}), palette::kPanel, 14);
  GameObject& c = card.gameObject();
  Text& name = ui.Label(c, "vehicleName", "", Rect::At({0.5f, 1}, {0, -28}, {300, 44}), 32, true);
  struct Row {
    const char* caption;
    Color colour;
  };
  // The order of these rows fixes which bar is which: onShown below writes speed, acceleration and
  // grip to fills 0, 1 and 2.
  const Row rows[] = {{"SPEED", Color::Hex(0xe74c3c)},
                      {"ACCEL", Color::Hex(0xf2c511)},
                      {"GRIP", Color::Hex(0x2fa84f)}};
  std::array<Image*, 3> fills{};
  for (int i = 0; i < 3; ++i) {
    // Rows step down by 34 from the card's top edge: -72, -106, -140.
    const float y = -72 - 34.0f * static_cast<float>(i);
    Text& t = ui.Label(c, std::string("vehicleStat") + rows[i].caption, rows[i].caption,
                       Rect::At({0, 1}, {62, y}, {100, 30}), 20, true);
    t.alignment = Text::Align::kLeft;
    Image& track = ui.Panel(c, std::string("vehicleBar") + rows[i].caption,
                            Rect::At({0, 1}, {222, y}, {200, 18}), Color::Hex(0x10161d), 0);
    Image& fill = ui.Panel(track.gameObject(), std::string("vehicleFill") + rows[i].caption,
                           Rect::Fill(), rows[i].colour, 0);
    // The fill image spans its whole track, and fillAmount sets how much of it is drawn, so a bar
    // changes length without its rect being touched.
    fill.type = Image::Type::kFilledHorizontal;
    fill.raycastTarget = false;
    fills[static_cast<std::size_t>(i)] = &fill;
  }
  // The array of pointers is copied into the callback because the local one ends with this
  // function. The name is held by reference, as the label itself belongs to the scene and stays.
  menu.showroom.onShown = [&name, fills](int kind, int number) {
    const VehicleCatalog& catalog = SharedVehicleCatalog();
    name.text = catalog.Get(kind, number).name;
    const VehicleStats s = StatsOf(catalog, kind, number);
    fills[0]->fillAmount = s.speed;
    fills[1]->fillAmount = s.acceleration;
    fills[2]->fillAmount = s.grip;
  };
}

}  // namespace

void BuildShowroom(UiBuilder& ui, GameObject& canvas, Menu& menu, VideoPopUp& offer) {
  BuildTopBar(ui, canvas, menu);
  Button& next = ui.ButtonWith(
      canvas, "nextPlayerBtn", ">", Rect::At({1, 0.5f}, {-90, 0}, {96, 120}),
      [&menu] { menu.OnNextPlayer(); }, palette::kHud);
  Button& pre = ui.ButtonWith(
      canvas, "prePlayerBtn", "<", Rect::At({0, 0.5f}, {90, 0}, {96, 120}),
      [&menu] { menu.OnPrePlayer(); }, palette::kHud);
  // The arrows sit directly on the canvas, outside the two panels, so switching between an open
  // and a locked model leaves them alone.
  menu.showroom.nextPlayerBtn = &Shrunk(next.gameObject());
  menu.showroom.prePlayerBtn = &Shrunk(pre.gameObject());
  BuildOpenPanel(ui, canvas, menu);
  BuildLockedPanel(ui, canvas, menu, offer);

  // The notice has the same anchor and offset as the open and locked panels, so only one of the
  // three should be active at a time. All of them start inactive.
  Image& notice = ui.Panel(canvas, "messagePlayerUnlock", Rect::At(kBottom, {0, 90}, {720, 100}));
  ui.Label(notice.gameObject(), "messagePlayerUnlockText", "Open level 5 to drive these vehicles",
           Rect::Fill(), 28, true);
  menu.showroom.messagePlayerUnlock = &notice.gameObject();
  notice.gameObject().SetActive(false);
}

}  // namespace ps
