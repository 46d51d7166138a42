/*
 * Builds small trees of widgets under a canvas and checks the rect a layout resolves to, which
 * graphic and button a point hits, and when buttons and sliders notify their listeners. Widget()
 * turns a Layout into an object with a RectTransform; the UiHits helpers build on it, adding an
 * Image and, for buttons, a listener that records the name in clicks. Canvas coordinates run from
 * (0,0) at anchor (0,0) to (1280,720) at anchor (1,1).
 */
#include "core/ui.h"

#include <gtest/gtest.h>

#include "core/runtime.h"
#include "tests/core/printers.h"

namespace ps {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

struct Layout {
  // Anchors are fractions of the parent's rect, the pivot a fraction of the widget's own. The
  // defaults centre a 100x100 widget: on the canvas, (640,360) minus and plus 50 gives
  // (590,310)-(690,410).
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100};
  Vec2 position{};
  float scale = 1;
};

GameObject& Widget(Runtime& rt, GameObject& parent, const char* name, const Layout& l) {
  GameObject& o = rt.CreateObject(name, &parent);
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = l.anchorMin;
  r.anchorMax = l.anchorMax;
  r.pivot = l.pivot;
  // Added to the span between the anchors, so it is the full size only when they coincide: anchors
  // 0 to 1 across 1280 with -20 give 1260, from 10 to 1270 with a central pivot.
  r.sizeDelta = l.size;
  r.SetAnchoredPosition(l.position);
  // Scaling works about the pivot: with pivot (0,0) placed at (10,20), a 100x50 widget at scale 2
  // spans (10,20)-(210,120).
  o.transform().SetLocalScale({l.scale, l.scale, 1});
  return o;
}

struct RectCase {
  const char* name;
  Layout layout;
  bool inHalfScalePanel;  // else straight on the canvas
  Vec2 min, max;
};

class UiLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(UiLayout, RectFollowsAnchorsPivotAndScale) {
  const RectCase& c = GetParam();
  Runtime rt;
  GameObject& canvas = rt.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject* parent = &canvas;
  if (c.inHalfScalePanel)  // centred 400x200 moved right by 100: spans (640,310)-(840,410)
    parent =
        &Widget(rt, canvas, "panel", {.size = {400, 200}, .position = {100, 0}, .scale = 0.5f});
  GameObject& w = Widget(rt, *parent, "widget", c.layout);
  UiRect r = ComputeRect(w);
  ExpectNear(r.min, c.min);
  ExpectNear(r.max, c.max);
  // Scales multiply from parent to child. A 100x50 widget in the half-scale panel covers 50x25, so
  // pinned to the panel's corner (840,410) it starts at (790,385).
  float scale = c.layout.scale * (c.inHalfScalePanel ? 0.5f : 1);
  ExpectNear(r.scale, {scale, scale});
}

INSTANTIATE_TEST_SUITE_P(
    Rects, UiLayout,
    ::testing::Values(
        RectCase{"Centred", {}, false, {590, 310}, {690, 410}},
        RectCase{"BottomLeft",
                 {.anchorMin = {0, 0},
                  .anchorMax = {0, 0},
                  .pivot = {0, 0},
                  .size = {100, 50},
                  .position = {10, 20}},
                 false,
                 {10, 20},
                 {110, 70}},
        RectCase{"TopRightInset",
                 {.anchorMin = {1, 1},
                  .anchorMax = {1, 1},
                  .pivot = {1, 1},
                  .size = {200, 100},
                  .position = {-10, -10}},
                 false,
                 {1070, 610},
                 {1270, 710}},
        RectCase{"StretchWithMargin",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}},
                 false,
                 {10, 10},
                 {1270, 710}},
        RectCase{"StretchWithCornerPivot",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0}, .size = {-100, -50}},
                 false,
                 {0, 0},
                 {1180, 670}},
        RectCase{"BottomBar",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 80}},
                 false,
                 {0, 0},
                 {1280, 80}},
        RectCase{"ScaledAboutCornerPivot",
                 {.anchorMin = {0, 0},
                  .anchorMax = {0, 0},
                  .pivot = {0, 0},
                  .size = {100, 50},
                  .position = {10, 20},
                  .scale = 2},
                 false,
                 {10, 20},
                 {210, 120}},
        RectCase{"ScaledAboutCentre", {.scale = 0.5f}, false, {615, 335}, {665, 385}},
        RectCase{"CornerOfScaledPanel",
                 {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 50}},
                 true,
                 {790, 385},
                 {840, 410}}),
    [](const auto& info) { return std::string(info.param.name); });

// A canvas with a helper for placing panels and buttons by their rect.
class UiHits : public ::testing::Test {
 protected:
  UiHits() { canvas.AddComponent<Canvas>(); }

  // A plain panel spanning (x0,y0)-(x1,y1) on the canvas.
  GameObject& Panel(GameObject& parent, const char* name, Vec2 min, Vec2 max) {
    // With anchors and pivot at the low corner, position is simply min and size is max - min.
    // Under another panel the numbers count from that panel's low corner, so (50,50) inside a
    // popup at (100,100) is (150,150) on the canvas.
    Layout l{.anchorMin = {0, 0},
             .anchorMax = {0, 0},
             .pivot = {0, 0},
             .size = max - min,
             .position = min};
    GameObject& o = Widget(rt, parent, name, l);
    o.AddComponent<Image>();
    return o;
  }
  Button& ButtonAt(GameObject& parent, const char* name, Vec2 min, Vec2 max) {
    Button& b = Panel(parent, name, min, max).AddComponent<Button>();
    // Keeps the pointer, not a copy of the text, so name must outlive the listener; the tests pass
    // string literals.
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  std::vector<std::string> clicks;
  Runtime rt;
  // Has to stay after rt: members initialise in declaration order and this one needs the runtime.
  GameObject& canvas = rt.CreateObject("canvas");
};

TEST_F(UiHits, TopmostButtonWins) {
  Button& back = ButtonAt(canvas, "back", {100, 100}, {300, 300});
  Button& front = ButtonAt(canvas, "front", {200, 200}, {400, 400});
  // Both buttons cover (250,250); between siblings the one created later is on top.
  EXPECT_EQ(UiRaycast(rt, {250, 250}).button, &front);
  EXPECT_EQ(UiRaycast(rt, {150, 150}).button, &back);
  EXPECT_EQ(UiRaycast(rt, {300, 300}).button, &front) << "edges count as inside";
  UiHit miss = UiRaycast(rt, {600, 600});
  EXPECT_EQ(miss.graphic, nullptr);
  EXPECT_EQ(miss.button, nullptr);
}

TEST_F(UiHits, HigherSortOrderCanvasIsOnTop) {
  Button& menu = ButtonAt(canvas, "menu", {0, 0}, {500, 500});
  GameObject& hudCanvas = rt.CreateObject("hud");  // made later, but sorted behind
  Canvas& hud = hudCanvas.AddComponent<Canvas>();
  hud.sortOrder = -1;
  Button& pause = ButtonAt(hudCanvas, "pause", {0, 0}, {500, 500});
  EXPECT_EQ(UiRaycast(rt, {100, 100}).button, &menu);
  // Changing the order of an existing canvas must count at the next raycast, with no tick between.
  hud.sortOrder = 1;
  EXPECT_EQ(UiRaycast(rt, {100, 100}).button, &pause);
}

TEST_F(UiHits, PanelWithoutAButtonBlocksTheButtonUnderIt) {
  Button& play = ButtonAt(canvas, "play", {100, 100}, {300, 300});
  GameObject& dimmer = Panel(canvas, "dimmer", {0, 0}, {1280, 720});
  UiHit hit = UiRaycast(rt, {200, 200});
  // The dimmer is the topmost graphic and neither it nor its parent carries a button, so the touch
  // ends there instead of falling through to play.
  EXPECT_EQ(hit.graphic, &dimmer);
  EXPECT_EQ(hit.button, nullptr);

  // What does not take touches lets them through.
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    Image& img = *dimmer.GetComponent<Image>();
    // Each pass switches off one thing alone: the raycast flag, then the component, then the whole
    // object. The resets at the end keep the passes independent.
    img.raycastTarget = how != 0;
    img.SetEnabled(how != 1);
    dimmer.SetActive(how != 2);
    EXPECT_EQ(UiRaycast(rt, {200, 200}).button, &play);
    img.raycastTarget = true;
    img.SetEnabled(true);
    dimmer.SetActive(true);
  }
}

TEST_F(UiHits, GraphicsInsideAButtonBelongToIt) {
  Button& shop = ButtonAt(canvas, "shop", {100, 100}, {300, 300});
  GameObject& icon = Panel(shop.gameObject(), "icon", {0, 0}, {50, 50});
  // The default layout centres the label in the button, at (150,150)-(250,250), so it lies over
  // the point (200,200) probed below.
  GameObject& label = Widget(rt, shop.gameObject(), "label", {});
  label.AddComponent<Text>().text = "Shop";  // text does not catch touches
  UiHit onIcon = UiRaycast(rt, {120, 120});
  EXPECT_EQ(onIcon.graphic, &icon);
  // The icon has no button of its own; the one reported is found on its parent.
  EXPECT_EQ(onIcon.button, &shop);
  EXPECT_EQ(UiRaycast(rt, {200, 200}).graphic, &shop.gameObject());
}

TEST_F(UiHits, ChildrenOfAParentScaledToZeroCannotBeHit) {
  Button& background = ButtonAt(canvas, "background", {0, 0}, {1280, 720});
  GameObject& popup = Panel(canvas, "popup", {100, 100}, {500, 500});
  Button& close = ButtonAt(popup, "close", {50, 50}, {150, 150});  // (150,150)-(250,250)
  EXPECT_EQ(UiRaycast(rt, {200, 200}).button, &close);

  // The popup's pivot is its low corner, so it shrinks to the point (100,100). As edges count as
  // inside, a rect of no size could still match there unless it is ruled out.
  popup.transform().SetLocalScale({0, 0, 1});  // a closed popup, shrunk away
  EXPECT_EQ(UiRaycast(rt, {200, 200}).button, &background);
  EXPECT_EQ(UiRaycast(rt, {100, 100}).button, &background) << "not even at the point it shrank to";

  popup.transform().SetLocalScale({1, 1, 1});
  popup.SetActive(false);
  EXPECT_EQ(UiRaycast(rt, {200, 200}).button, &background);
}

TEST_F(UiHits, OnlyAnInteractableButtonFires) {
  Button& buy = ButtonAt(canvas, "buy", {0, 0}, {100, 100});
  buy.OnPointerDown();
  EXPECT_TRUE(buy.pressed());
  // A click needs both halves: the press arms the button, and the release fires and disarms it, so
  // another release is silent.
  buy.OnPointerUp();
  EXPECT_EQ(clicks, (std::vector<std::string>{"buy"}));
  buy.OnPointerUp();  // a release with no press
  EXPECT_EQ(clicks.size(), 1u);

  buy.interactable = false;
  EXPECT_FALSE(buy.Click());
  buy.OnPointerDown();
  buy.OnPointerUp();
  EXPECT_EQ(clicks.size(), 1u);

  // Pressed, then made non-interactable before the release.
  buy.interactable = true;
  buy.OnPointerDown();
  buy.interactable = false;
  buy.OnPointerUp();
  EXPECT_EQ(clicks.size(), 1u);

  // A press is dropped when the button is hidden.
  buy.interactable = true;
  buy.OnPointerDown();
  // interactable is true here, so it is the hiding alone that drops the press and makes Click()
  // return false.
  buy.gameObject().SetActive(false);
  EXPECT_FALSE(buy.pressed());
  EXPECT_FALSE(buy.Click());
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiHits, ListenerMayClearTheListenersWhileClicked) {
  Button& once = ButtonAt(canvas, "once", {0, 0}, {100, 100});
  // Runs second, after the listener ButtonAt added. The click in progress still reaches the third
  // one; the clear shows from the next click, which returns true yet calls nobody.
  once.AddListener([&] { once.RemoveAllListeners(); });
  once.AddListener([&] { clicks.push_back("second"); });
  EXPECT_TRUE(once.Click());
  EXPECT_EQ(clicks, (std::vector<std::string>{"once", "second"}));
  EXPECT_TRUE(once.Click());
  EXPECT_EQ(clicks.size(), 2u);
}

TEST(Slider, ClampsAndReportsOnlyChanges) {
  Runtime rt;
  Slider& volume = rt.CreateObject("volume").AddComponent<Slider>();
  std::vector<float> heard;
  volume.AddListener([&](float v) { heard.push_back(v); });
  volume.SetValue(0.5f);
  volume.SetValue(0.5f);
  volume.SetValue(7);
  volume.SetValue(-1);
  // The range is 0 to 1 unless changed, so 7 is heard as 1 and -1 as 0. The repeated 0.5 is
  // silent.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 0}));
  EXPECT_EQ(volume.value(), 0);
}

}  // namespace
}  // namespace ps
