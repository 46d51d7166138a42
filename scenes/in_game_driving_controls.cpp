// The touch driving controls: pedals bottom-right with the gear lever above
// them, arrows or the wheel bottom-left, the mode buttons under the pause
// button, the camera button under the coins, and the engine and brake
// sounds. Everything the player touches sits in "drivingControls", which
// hides with the HUD; the overlay that feeds the vehicle stays active so a
// hidden pedal reads as let go.
#include "core/audio.h"
#include "core/runtime.h"
#include "level/game_manager.h"
#include "scenes/in_game_parts.h"
#include "scenes/ui_builder.h"
#include "vehicle/gear_manager.h"
#include "vehicle/mobile_drive_buttons.h"
#include "vehicle/pressable_button.h"
#include "vehicle/steering_wheel_control.h"

namespace ps {
namespace {

constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kGas = Color::Hex(0x2fa84f), kBrake = Color::Hex(0xd64545);
constexpr Color kBoost = Color::Hex(0xe08a1e), kControl = Color::Hex(0x1b2633, 0.85f);
constexpr Color kKnob = Color::Hex(0xf2f4f7), kSlot = Color::Hex(0x0d141c);
constexpr float kEngineIdleVolume = 0.2f;  // the pedal ramps it up from here

// Bottom controls are placed by their bottom-left corner, so the brake's
// place per mode (GameManager::CheckControl) is its corner too.
Rect Corner(Vec2 anchor, Vec2 pos, Vec2 size) {
  Rect r = Rect::At(anchor, pos, size);
  r.pivot = {0, 0};
  return r;
}

PressableButton& Pedal(UiBuilder& ui, GameObject& parent, const std::string& name,
                       const std::string& caption, Rect rect, Color color, int fontSize = 26) {
  Image& face = ui.Panel(parent, name, rect, color, 16);
  ui.Label(face.gameObject(), name + "Text", caption, Rect::Fill(), fontSize, true);
  return face.gameObject().AddComponent<PressableButton>();
}

Button& SmallButton(UiBuilder& ui, GameObject& parent, const std::string& name,
                    const std::string& caption, Rect rect, std::function<void()> onClick,
                    int fontSize, Color color = palette::kSecondary) {
  Button& b = ui.ButtonWith(parent, name, caption, rect, std::move(onClick), color);
  if (GameObject* text = b.gameObject().FindChild(name + "Text"))
    text->GetComponent<Text>()->fontSize = fontSize;
  return b;
}

// The lever: P at the top, D at the bottom, R off to the side through the
// notch between them; the P, R, D buttons run down its left side.
GameObject& BuildGearLever(UiBuilder& ui, GameObject& parent) {
  Image& box =
      ui.Panel(parent, "gearButton", Rect::At(kBottomRight, {-125, 455}, {150, 230}), kControl, 18);
  GameObject& lever = box.gameObject();
  auto& gear = lever.AddComponent<GearManager>();
  auto marker = [&](const char* name, Vec2 pos) {
    return &ui.Group(lever, name, Rect::At(kCentre, pos, {1, 1}));
  };
  gear.pointP = marker("pointP", {22, 80});
  gear.pointBtw = marker("pointBtw", {22, 0});
  gear.pointR = marker("pointR", {54, 0});
  gear.pointD = marker("pointD", {22, -80});
  ui.Panel(lever, "gearSlot", Rect::At(kCentre, {22, 0}, {12, 172}), kSlot, 6).raycastTarget =
      false;
  ui.Panel(lever, "gearNotch", Rect::At(kCentre, {38, 0}, {44, 12}), kSlot, 6).raycastTarget =
      false;
  Image& knob = ui.Panel(lever, "gearObj", Rect::At(kCentre, {22, -80}, {40, 40}), kKnob, 20);
  knob.raycastTarget = false;
  gear.gearObj = &knob.gameObject();

  SmallButton(
      ui, lever, "gearP", "P", Rect::At(kCentre, {-40, 80}, {52, 52}),
      [&gear] { gear.OnParkPadal(); }, 26);
  SmallButton(
      ui, lever, "gearR", "R", Rect::At(kCentre, {-40, 0}, {52, 52}), [&gear] { gear.OnReverse(); },
      26);
  SmallButton(
      ui, lever, "gearD", "D", Rect::At(kCentre, {-40, -80}, {52, 52}), [&gear] { gear.OnDrive(); },
      26);
  return lever;
}

SteeringWheelControl& BuildWheel(UiBuilder& ui, GameObject& parent) {
  Image& rim = ui.Panel(parent, "steeringWheel", Rect::At(kBottomLeft, {170, 160}, {240, 240}),
                        kControl, 120);
  GameObject& w = rim.gameObject();
  auto& wheel = w.AddComponent<SteeringWheelControl>();
  Image& hub =
      ui.Panel(w, "steeringWheelHub", Rect::At(kCentre, {0, 0}, {90, 90}), palette::kPanel, 45);
  hub.raycastTarget = false;
  Image& mark = ui.Panel(w, "steeringWheelMark", Rect::At(kCentre, {0, 90}, {34, 34}), kKnob, 17);
  mark.raycastTarget = false;
  wheel.rimMarker = &mark.gameObject();
  wheel.rimRadius = 90;
  return wheel;
}

void BuildSounds(Runtime& rt, GameManager& gm) {
  GameObject& engine = rt.CreateObject("acceleration");
  auto& loop = engine.AddComponent<AudioSource>();
  loop.clip = "EngineLoop";
  loop.loop = true;
  loop.playOnAwake = true;
  loop.volume = kEngineIdleVolume;
  gm.controls.acceleration = &loop;

  GameObject& brake = rt.CreateObject("brakeSource");
  auto& squeal = brake.AddComponent<AudioSource>();
  squeal.clip = "Brake";
  gm.controls.brakeSource = &squeal;
}

}  // namespace

void BuildDrivingControls(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject& overlay = ui.Group(canvas, "MobileDriveButtons", Rect::Fill());
  auto& drive = overlay.AddComponent<MobileDriveButtons>();
  Image& controls = ui.Panel(overlay, "drivingControls", Rect::Fill(), Color::Hex(0, 0), 0);
  controls.raycastTarget = false;
  GameObject& c = controls.gameObject();
  gm.InGameContent.push_back(&controls);

  // Right: gas in the corner, brake and boost to its left, the lever above.
  drive.gasButton =
      &Pedal(ui, c, "gasButton", "GAS", Corner(kBottomRight, {-200, 117}, {150, 200}), kGas);
  drive.gasButton->OnPress([&gm] { gm.Accelerat(); });
  drive.gasButton->OnRelease([&gm] { gm.OnReleaseAccel(); });
  drive.brakeButton = &Pedal(ui, c, "brakeButton", "BRAKE",
                             Corner(kBottomRight, {-373, 117}, {140, 160}), kBrake, 24);
  drive.brakeButton->OnPress([&gm] { gm.OnBrake(); });
  gm.controls.brakeNormal = drive.brakeButton->GetComponent<RectTransform>();
  drive.NOSButton =
      &Pedal(ui, c, "NOSButton", "NOS", Corner(kBottomRight, {-500, 117}, {110, 110}), kBoost);
  drive.gearButton = &BuildGearLever(ui, c);

  // Left: the arrows, the handbrake above them, the wheel in their place.
  drive.leftButton =
      &Pedal(ui, c, "leftButton", "<", Corner(kBottomLeft, {20, 117}, {140, 140}), kControl, 48);
  drive.rightButton =
      &Pedal(ui, c, "rightButton", ">", Corner(kBottomLeft, {180, 117}, {140, 140}), kControl, 48);
  drive.handbrakeButton = &Pedal(ui, c, "handbrakeButton", "HANDBRAKE",
                                 Corner(kBottomLeft, {20, 290}, {140, 80}), kControl, 17);
  drive.steeringWheel = &BuildWheel(ui, c);

  // Mode buttons under the pause button; the one in force cannot be pressed.
  auto mode = [&gm, &drive](int index) {
    return [&gm, &drive, index] {
      gm.OnClick();
      gm.ChangeController(index);
      drive.ChangeController(index);
    };
  };
  gm.controls.steeringBtn = &SmallButton(ui, c, "steeringBtn", "WHEEL",
                                         Rect::At(kTopLeft, {80, -125}, {120, 46}), mode(2), 20);
  gm.controls.accelBtn = &SmallButton(ui, c, "accelBtn", "TILT",
                                      Rect::At(kTopLeft, {210, -125}, {120, 46}), mode(1), 20);
  gm.controls.arrowBtn = &SmallButton(ui, c, "arrowBtn", "ARROWS",
                                      Rect::At(kTopLeft, {340, -125}, {120, 46}), mode(0), 20);

  SmallButton(
      ui, c, "cameraBtn", "CAM", Rect::At(kTopRight, {-110, -115}, {110, 56}),
      [&gm, &drive] {
        gm.OnSwitchCamera();
        drive.ChangeCamera();
      },
      24, palette::kHud);

  BuildSounds(canvas.runtime(), gm);
}

}  // namespace ps
