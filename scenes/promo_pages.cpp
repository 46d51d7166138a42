/*
 * BuildPromoPages creates a canvas and a camera for the handler, both switched off, then looks on
 * the handler's object for the ad components and builds the pages of those it finds. They must
 * therefore be attached before the call; a missing one just skips its pages. Each page builder
 * stores pointers to its parts in the handler or the component and leaves its page inactive. The
 * buttons' lambdas hold the handler by reference, so it must outlive them.
 */
#include "scenes/promo_pages.h"

#include <string>

#include "ads/big_ad_2017.h"
#include "ads/j_ads_handler.h"
#include "ads/j_more_game_list.h"
#include "ads/small_ad_2017.h"
#include "core/camera.h"
#include "core/runtime.h"
#include "core/scroll_view.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kSlot = Color::Hex(0x1b2633);
constexpr Color kBadge = Color::Hex(0xf2c511);
// Drawn above the game's own canvases and pop-ups.
constexpr int kOverlayOrder = 500;

// A gold tag with dark letters ("AD", "FEATURED") at the top left of `on`.
void Badge(UiBuilder& ui, GameObject& on, const std::string& name, const std::string& text,
           Vec2 size, Vec2 inset) {
  // The inset is given as positive distances inwards, while y grows upwards, so its sign is
  // turned: an inset of {10, 10} becomes the offset {10, -10}. The pivot set next makes this the
  // place of the badge's own top left corner.
  Rect r = Rect::At({0, 1}, {inset.x, -inset.y}, size);
  r.pivot = {0, 1};
  Image& badge = ui.Panel(on, name, r, kBadge, 6);
  Text& t = ui.Label(badge.gameObject(), name + "Text", text, Rect::Fill(), 18, true);
  t.color = Color::Hex(0x1b2633);
  t.outline = false;
}

// A picture widget with a button, hidden until it gets a picture.
RawImage& PictureSlot(UiBuilder& ui, GameObject& parent, const std::string& name, Rect rect) {
  GameObject& o = ui.Group(parent, name, rect);
  auto& raw = o.AddComponent<RawImage>();
  raw.color = kSlot;
  // No listener is added here. The button shares the picture's object, so whoever holds the
  // returned RawImage can reach it from there.
  o.AddComponent<Button>();
  // Switching off the object, not just the image, also hides whatever is later attached under it,
  // and a hidden slot takes no presses.
  o.SetActive(false);
  return raw;
}

// The dark backdrop and the opaque box with its header, as the game's panels.
GameObject& PageBox(UiBuilder& ui, GameObject& page, const std::string& name,
                    const std::string& title, Vec2 size) {
  // The fade is added before the box and as its sibling, so it lies behind the box and spans the
  // page whatever the box's size.
  ui.Panel(page, name + "Fade", Rect::Fill(), palette::kBackdrop, 0);
  Image& box = ui.Panel(page, name + "Box", Rect::At(kCentre, {0, 0}, size));
  Image& header = ui.Panel(box.gameObject(), name + "Header",
                           Rect::At({0.5f, 1}, {0, -40}, {size.x, 80}), palette::kPanelHeader);
  ui.Label(header.gameObject(), name + "Title", title, Rect::Fill(), 40, true);
  // Callers get the box, not the page, so the rects they pass are measured from the box's edges
  // and centre.
  return box.gameObject();
}

Button& CloseButton(UiBuilder& ui, GameObject& box, const std::string& name,
                    std::function<void()> onClick) {
  return ui.ButtonWith(box, name, "X", Rect::At({1, 1}, {-40, -40}, {60, 60}), std::move(onClick),
                       palette::kCancel);
}

void BuildSmallAd(UiBuilder& ui, GameObject& canvas, JAdsHandler& h, SmallAd2017& small) {
  GameObject& page = ui.Group(canvas, "smallAd", Rect::Fill());
  h.smallAd = &page;
  // Top-left by default, where the level's end panels leave room; the
  // level moves it with ChangePositionOfCBanner.
  Rect r = Rect::At({0, 1}, {24, -110}, {140, 140});
  // The pivot matches the top left anchor, so the offset is the distance of the picture's corner
  // from the page's: 24 in and 110 down.
  r.pivot = {0, 1};
  // Built by hand and not with PictureSlot because this picture stays active: activating the page
  // is enough to show it, in the slot colour if no picture is set.
  GameObject& pic = ui.Group(page, "adPic", r);
  auto& raw = pic.AddComponent<RawImage>();
  raw.color = kSlot;
  pic.AddComponent<Button>();
  small.adPic = &raw;
  Badge(ui, pic, "adPicBadge", "AD", {48, 32}, {6, 6});
  page.SetActive(false);
}

void BuildBigAd(UiBuilder& ui, GameObject& canvas, JAdsHandler& h, BigAd2017& big) {
  Image& fade = ui.Panel(canvas, "bigAd", Rect::Fill(), Color::Hex(0x0b1118, 0.92f), 0);
  GameObject& page = fade.gameObject();
  h.bigAd = &page;
  // 1040 by 585 is a 16:9 frame. The slot starts hidden inside the page, so it has to be activated
  // separately from it.
  RawImage& pic = PictureSlot(ui, page, "bigAdPic", Rect::At(kCentre, {0, 10}, {1040, 585}));
  big.bigAdPic = &pic;
  // Attached to the page and not to the picture, so this badge shows with the page even while the
  // picture slot is still hidden.
  Badge(ui, page, "bigAdBadge", "AD", {56, 34}, {32, 14});
  ui.Label(page, "bigAdHint", "Tap the picture to get the game",
           Rect::At({0.5f, 0}, {0, 28}, {700, 40}), 22);
  ui.ButtonWith(
      page, "closeBtn_BigAd", "X", Rect::At({1, 1}, {-48, -42}, {64, 64}),
      [&h] { h.OnCloseBigAd(); }, palette::kCancel);
  page.SetActive(false);
}

void BuildExitPage(UiBuilder& ui, GameObject& canvas, JAdsHandler& h, JMoreGameList& list) {
  GameObject& page = ui.Group(canvas, "exitPage_Promo", Rect::Fill());
  h.exitPage = &page;
  GameObject& box = PageBox(ui, page, "exitPromo", "LEAVING ALREADY?", {900, 560});
  // Like the other slots this one is hidden on its own, so opening the exit page leaves the space
  // on the left empty until the slot is activated.
  list.exitSprite = &PictureSlot(ui, box, "exitSprite", Rect::At(kCentre, {-170, 30}, {480, 300}));
  // The info parts beside the picture, shown or hidden together.
  Text& t1 = ui.Label(box, "exitInfoTitle", "FROM OUR STUDIO",
                      Rect::At(kCentre, {260, 130}, {340, 44}), 28, true);
  Text& t2 = ui.Label(box, "exitInfoText", "Another free game to try before you go.",
                      Rect::At(kCentre, {260, 50}, {340, 90}), 22);
  Text& t3 = ui.Label(box, "exitInfoHint", "Tap the picture to get it.",
                      Rect::At(kCentre, {260, -30}, {340, 40}), 22);
  // The handler gets the three labels as a list of objects, which lets it switch them without
  // knowing what each one says.
  h.exitPageInfoContent = {&t1.gameObject(), &t2.gameObject(), &t3.gameObject()};
  ui.ButtonWith(
      box, "infoBtn_Exit", "i", Rect::At({0, 1}, {40, -40}, {56, 56}),
      [&h] { h.OnShowInfoExitPage(); }, palette::kSecondary);
  ui.ButtonWith(
      box, "stayBtn_Exit", "STAY", Rect::At(kCentre, {-140, -205}, {240, 70}),
      [&h] { h.OnStayExitPage(); }, palette::kPrimary);
  ui.ButtonWith(
      box, "quitBtn_Exit", "QUIT", Rect::At(kCentre, {140, -205}, {240, 70}),
      [&h] { h.OnQuitExitPage(); }, palette::kCancel);
  page.SetActive(false);
}

void BuildExitPage2(UiBuilder& ui, GameObject& canvas, JAdsHandler& h, JMoreGameList& list) {
  GameObject& page = ui.Group(canvas, "exitpage2", Rect::Fill());
  h.exitpage2 = &page;
  GameObject& box = PageBox(ui, page, "exitPage2", "GAMES YOU MAY LIKE", {1160, 540});
  CloseButton(ui, box, "closeBtn_ExitPage2", [&h] { h.HideAll(); });
  ui.Label(box, "exitPage2Hint", "Free games from our studio: tap one to get it",
           Rect::At({0.5f, 0}, {0, 40}, {900, 40}), 22);
  for (int i = 0; i < 4; ++i) {
    const std::string s = std::to_string(i + 1);
    // Gives -420, -140, 140 and 420, a row centred in the box. The cells are 250 wide at steps of
    // 280, so 30 is left between neighbours.
    const float x = -420.0f + 280.0f * static_cast<float>(i);
    Image& cell =
        ui.Panel(box, "exitPage2Cell" + s, Rect::At(kCentre, {x, -20}, {250, 340}), kSlot, 14);
    // Each pass appends one picture here and one button to downloadPics, so the same index in both
    // lists means the same cell. Keep the two in step when changing the loop.
    list.exitPics.push_back(
        &PictureSlot(ui, cell.gameObject(), "exitPic" + s, Rect::At(kCentre, {0, 45}, {220, 220})));
    // Created with no action and hidden just below; the list keeps the pointer so that both can be
    // set once there is a game for the cell.
    Button& download = ui.ButtonWith(cell.gameObject(), "downloadBtn" + s, "DOWNLOAD",
                                     Rect::At(kCentre, {0, -120}, {220, 60}), nullptr);
    download.gameObject().SetActive(false);
    list.downloadPics.push_back(&download);
  }
  page.SetActive(false);
}

void BuildMoreGames(UiBuilder& ui, GameObject& canvas, JAdsHandler& h, JMoreGameList& list) {
  // A page of its own across the whole screen, so that a long row of games
  // runs off its edges rather than over a box's.
  Image& bg = ui.Panel(canvas, "moreGamesPage", Rect::Fill(), Color::Hex(0x16202b), 0);
  GameObject& page = bg.gameObject();
  // The handler takes a list here, though the page is its only entry: everything else on it is a
  // child and follows its active state.
  h.moreGameContent = {&page};
  Image& header = ui.Panel(page, "moreGamesHeader", Rect::At({0.5f, 1}, {0, -45}, {1280, 90}),
                           palette::kPanelHeader, 0);
  ui.Label(header.gameObject(), "moreGamesTitle", "MORE GAMES", Rect::Fill(), 48, true);
  ui.ButtonWith(
      header.gameObject(), "closeBtn_MoreGames", "X", Rect::At({1, 0.5f}, {-50, 0}, {64, 64}),
      [&h] { h.HideAll(); }, palette::kCancel);
  list.featureSprite =
      &PictureSlot(ui, page, "featureSprite", Rect::At({0.5f, 1}, {0, -230}, {540, 250}));
  // On the picture, and hidden with it.
  Badge(ui, list.featureSprite->gameObject(), "featureBadge", "FEATURED", {130, 34}, {10, 10});

  // One icon slot per game shown, in a row the player drags sideways.
  GameObject& view = ui.Group(page, "moreGamesView", Rect::At({0.5f, 0}, {0, 230}, {1280, 240}));
  // The content starts with no width and is pinned by its left edge, so it grows to the right as
  // icon slots are added.
  Rect c = Rect::At({0, 0.5f}, {0, 0}, {0, 240});
  c.pivot = {0, 0.5f};
  GameObject& content = ui.Group(view, "moreGamesContent", c);
  auto* contentRect = content.GetComponent<RectTransform>();
  // The scroll view sits on the fixed 1280 wide window and moves the content inside it.
  view.AddComponent<ScrollView>().content = contentRect;
  ui.Label(page, "moreGamesHint", "Tap a game to get it", Rect::At({0.5f, 0}, {0, 60}, {900, 40}),
           22);
  constexpr float kIcon = 220, kGap = 30;
  // Slots are made on demand, long after this function has returned. The callback therefore
  // captures only the content object and its rect, which stay in the scene, and the returned icon
  // is still inactive.
  list.newIconSlot = [&content, contentRect](std::size_t slot) {
    // A new builder is made from the content's runtime because the outer one is a local of
    // BuildPromoPages and no longer exists when this runs.
    UiBuilder ui(content.runtime());
    // Each icon starts one gap after the last: slot 0 at 30, slot 1 at 280, slot 2 at 530.
    const float x = kGap + (kIcon + kGap) * static_cast<float>(slot);
    Rect r = Rect::At({0, 0.5f}, {x, 0}, {kIcon, kIcon});
    r.pivot = {0, 0.5f};
    RawImage& icon = PictureSlot(ui, content, "moreGameIcon" + std::to_string(slot + 1), r);
    // The width ends one gap past this icon, so slot 2 gives 530 + 220 + 30 = 780. It is set
    // outright, not kept at the largest so far, so slots must be asked for in rising order or the
    // content shrinks.
    contentRect->sizeDelta.x = x + kIcon + kGap;
    return &icon;
  };
  page.SetActive(false);
}

}  // namespace

void BuildPromoPages(Runtime& rt, JAdsHandler& handler) {
  UiBuilder ui(rt);
  GameObject& canvas = ui.Canvas("canvas_Ads", kOverlayOrder);
  handler.canvas_Ads = canvas.GetComponent<Canvas>();
  // Only the Canvas component is switched off, not its object. Showing a page thus takes two
  // steps: enabling the canvas and activating the page.
  handler.canvas_Ads->SetEnabled(false);
  GameObject& camera = rt.CreateObject("camera_Ads", &handler.gameObject());
  camera.AddComponent<Camera>().depth = 10;
  camera.SetActive(false);
  handler.camera_Ads = &camera;

  // Any of these three may come back null, which is why each is tested before its pages are built.
  auto* big = handler.gameObject().GetComponent<BigAd2017>();
  auto* small = handler.gameObject().GetComponent<SmallAd2017>();
  auto* list = handler.gameObject().GetComponent<JMoreGameList>();
  // The holder template: copies keep the downloaded pictures.
  GameObject& holders = rt.CreateObject("pictureHolders", &handler.gameObject());
  // One inactive template serves both the big ad and the game list, so a change to it affects the
  // copies made for either. The small ad is given none.
  GameObject& holderTemplate = rt.CreateObject("GuiTextuerHolder", &holders);
  holderTemplate.SetActive(false);
  if (small) BuildSmallAd(ui, canvas, handler, *small);
  if (big) {
    big->GuiTextuerHolder = &holderTemplate;
    BuildBigAd(ui, canvas, handler, *big);
  }
  if (list) {
    list->GuiTextuerHolder = &holderTemplate;
    BuildExitPage(ui, canvas, handler, *list);
    BuildExitPage2(ui, canvas, handler, *list);
    BuildMoreGames(ui, canvas, handler, *list);
  }
}

}  // namespace ps
