/*
 * Drives on-screen controls from key names and from a pointer, on a canvas with one gear button
 * and one gas pedal. ControlMapper turns an input into commands, and ApplyControlCommands looks up
 * the named widgets in the runtime and presses, releases or clicks them. PointerPresser does the
 * same from a canvas position and remembers what it pressed. Results are read from a shared log of
 * pointer calls and a click counter. The last test checks the arithmetic that turns window points
 * into canvas units.
 */
#include "platform/desktop/control_input.h"

#include <gtest/gtest.h>

#include "core/letterbox.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

// Writes down the pointer calls its object gets.
class PointerLog : public Component {
 public:
  // All widgets write to the one list they are given, so it shows the order of calls across
  // widgets. The list must outlive every call made to them.
  explicit PointerLog(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown() override { log_.push_back(gameObject().name() + " down"); }
  void OnPointerUp() override { log_.push_back(gameObject().name() + " up"); }

 private:
  std::vector<std::string>& log_;
};

class ControlInputTest : public ::testing::Test {
 protected:
  // With both anchors at zero, the centre is given in the same canvas units that
  // PointerPresser::Down takes: a widget centred at {1200, 300} is hit by a press at {1200, 300}.
  GameObject& Widget(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent) {
    GameObject& o = rt.CreateObject(name, parent);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.sizeDelta = size;
    o.transform().SetLocalPosition({centre.x, centre.y, 0});
    o.AddComponent<Image>();
    o.AddComponent<PointerLog>(log);
    return o;
  }
  void SetUp() override {
    Runtime::BuildScope scope(rt);
    canvas = &rt.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject& gear = Widget("gearP", {1200, 300}, {80, 80}, canvas);
    // Clicks are counted apart from the log, so a test can tell a click from a press and release.
    gear.AddComponent<Button>().AddListener([this] { ++gearClicks; });
    Widget("gasButton", {1180, 100}, {120, 120}, canvas);
  }

  Runtime rt;
  GameObject* canvas = nullptr;
  std::vector<std::string> log;
  int gearClicks = 0;
};

TEST_F(ControlInputTest, KeysHoldAndTapControlsByNameAndMissingOnesAreSkipped) {
  ControlMapper m;
  // One input does two things: it sets the game key and holds the pedal bound to it, hence the two
  // checks.
  ApplyControlCommands(rt, m.Input("Up", true));
  EXPECT_TRUE(rt.input().GetKey(Key::kUp));
  EXPECT_EQ(log, std::vector<std::string>{"gasButton down"});
  ApplyControlCommands(rt, m.Input("Up", false));
  EXPECT_EQ(log, (std::vector<std::string>{"gasButton down", "gasButton up"}));
  ApplyControlCommands(rt, m.Input("P", true));
  EXPECT_EQ(gearClicks, 1);
  // No brake or camera control in this scene: nothing happens, nothing breaks.
  ApplyControlCommands(rt, m.Input("S", true));
  ApplyControlCommands(rt, m.Input("C", true));
  // A tap goes to the button alone, as a scripted click does.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlInputTest, ATapOnAnInactiveOrDisabledControlDoesNothing) {
  ControlMapper m;
  rt.Find("gearP")->GetComponent<Button>()->interactable = false;
  ApplyControlCommands(rt, m.Input("P", true));
  rt.Find("gearP")->SetActive(false);
  ApplyControlCommands(rt, m.Input("P", true));
  EXPECT_EQ(gearClicks, 0);
}

TEST_F(ControlInputTest, KeysDoNotReachControlsUnderAPageDrawnOverThem) {
  ControlMapper m;
  GameObject* cover = nullptr;
  {
    Runtime::BuildScope scope(rt);
    cover = &rt.CreateObject("adPageCanvas");
    cover->AddComponent<Canvas>().sortOrder = 1000;
    // A 1280 by 720 widget centred at {640, 360} spans the whole canvas, so it lies over both
    // controls, and the sort order of 1000 draws its canvas on top.
    Widget("backdrop", {640, 360}, {1280, 720}, cover);
  }
  ApplyControlCommands(rt, m.Input("P", true));
  ApplyControlCommands(rt, m.Input("Up", true));
  EXPECT_EQ(gearClicks, 0);
  EXPECT_TRUE(log.empty());
  // Letting the key go ends the mapper's hold, so that the next "Up" counts as a fresh press. The
  // log is then emptied to start the second half from nothing.
  ApplyControlCommands(rt, m.Input("Up", false));
  log.clear();
  // Once the page is gone the same keys work, and a key let go under the
  // page still lets its control go.
  cover->SetActive(false);
  ApplyControlCommands(rt, m.Input("P", true));
  EXPECT_EQ(gearClicks, 1);
  ApplyControlCommands(rt, m.Input("Up", true));
  // The page appears while the pedal is held. The release must still get through, or the pedal
  // would stay down.
  cover->SetActive(true);
  ApplyControlCommands(rt, m.Input("Up", false));
  EXPECT_EQ(log, (std::vector<std::string>{"gasButton down", "gasButton up"}));
}

TEST_F(ControlInputTest, ThePointerPressesWhatIsUnderItAndReleasesTheSameWidget) {
  PointerPresser p;
  p.Down(rt, {1200, 300});
  EXPECT_EQ(p.pressed(), rt.Find("gearP"));
  // Up takes no position: it releases the widget that Down remembered, wherever the pointer is
  // now.
  p.Up(rt);
  EXPECT_EQ(gearClicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"gearP down", "gearP up"}));

  log.clear();
  p.Down(rt, {640, 360});  // empty canvas
  p.Up(rt);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(gearClicks, 1);
}

TEST_F(ControlInputTest, AWidgetRemovedWhileHeldIsNotCalledOnRelease) {
  PointerPresser p;
  p.Down(rt, {1180, 100});
  rt.Destroy(*rt.Find("gasButton"));
  // The removal has to be carried out before Up, so that the presser is left holding a widget that
  // no longer exists.
  rt.SafePoint();
  p.Up(rt);
  EXPECT_EQ(log, std::vector<std::string>{"gasButton down"});
}

TEST(Letterbox, WindowPointsMapToCanvasUnitsWithYUp) {
  struct Case {
    const char* what;
    // Size of the drawable in pixels; perPoint is how many of those pixels make one window point.
    int dw, dh;
    float perPoint;
    // Window y grows downwards and canvas y upwards, so window {0, 0} is canvas {0, 720}.
    Vec2 window, canvas;
  } cases[] = {
      {"reference size, top-left", 1280, 720, 1, {0, 0}, {0, 720}},
      {"reference size, bottom-right", 1280, 720, 1, {1280, 720}, {1280, 0}},
      {"half size", 640, 360, 1, {320, 90}, {640, 540}},
      {"high-DPI: drawable twice the window", 2560, 1440, 2, {640, 360}, {640, 360}},
      {"wide window: bars left and right", 1920, 720, 1, {960, 360}, {640, 360}},
      {"a point on the bar clamps to the edge", 1920, 720, 1, {100, 700}, {0, 20}},
      {"tall window: bars above and below", 1280, 1000, 1, {640, 140 + 10}, {640, 710}},
  };
  for (const Case& c : cases) {
    // Example: a 1280 by 1000 drawable fits the 720 high picture at scale 1 and leaves 280, a bar
    // of 140 above and below. Window y 150 is then 10 below the picture's top, which is canvas y
    // 710. In the 1920 wide case the bars are 320, so x 100 falls at -220 and is clamped to 0.
    Letterbox b = Letterbox::Fit(c.dw, c.dh);
    Vec2 got = b.ToCanvas(c.window.x, c.window.y, c.dh, c.perPoint);
    EXPECT_NEAR(got.x, c.canvas.x, 0.5f) << c.what;
    EXPECT_NEAR(got.y, c.canvas.y, 0.5f) << c.what;
  }
}

}  // namespace
}  // namespace ps
