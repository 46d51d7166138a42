// What the level shows while it is played and lost: the parking ring and the
// direction arrow on the HUD, the celebration at the vehicle, the time-out
// and crash save-me panels and the level-failed panel, with their sounds.
#include <string>

#include "core/audio.h"
#include "core/mesh_renderer.h"
#include "core/particle_system.h"
#include "core/runtime.h"
#include "level/game_manager.h"
#include "scenes/in_game_parts.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1};
constexpr Vec3 kHidden{0, 0, 1};  // panels wait at scale 0 and pop in
constexpr float kEffectSeconds = 1.5f;

void BuildParkingRing(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  Image& ring = ui.Panel(canvas, "parkingImage", Rect::At(kCentre, {0, 40}, {180, 180}),
                         palette::kPrimary, 90);
  ring.type = Image::Type::kFilledRadial;
  ring.fillAmount = 0;
  ring.raycastTarget = false;
  ui.Label(ring.gameObject(), "parkingImageText", "P", Rect::Fill(), 72, true);
  gm.parking.parkingImage = &ring;
  ring.gameObject().SetActive(false);
}

// Under the countdown; drawn only once a sign has said where to go, and
// hidden with the rest of the HUD (pause, the end panels) by a clear holder
// in the HUD's list.
void BuildDirectionArrow(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  Image& holder =
      ui.Panel(canvas, "directionHolder", Rect::At(kTop, {0, -125}, {84, 84}), {0, 0, 0, 0}, 0);
  holder.raycastTarget = false;
  gm.InGameContent.push_back(&holder);
  GameObject& o = ui.Group(holder.gameObject(), "directionImage", Rect::Fill());
  auto& arrow = o.AddComponent<RawImage>();
  arrow.color = Color::Hex(0xf2c511);
  arrow.raycastTarget = false;
  arrow.SetEnabled(false);
  gm.directionImage = &arrow;
  gm.dImage = {"arrow_left", "arrow_straight", "arrow_right", "arrow_uturn"};
}

// A burst of coloured boxes that removes itself once it has played.
Prefab FireEffect() {
  return Prefab("fireEffect", [](Runtime& rt) -> GameObject& {
    GameObject& root = rt.CreateObject("fireEffect");
    root.AddComponent<ParticleSystem>().duration = kEffectSeconds;
    const Color colours[] = {Color::Hex(0xf2c511), Color::Hex(0xe67e22), Color::Hex(0xd64545),
                             Color::Hex(0x2fa84f), Color::Hex(0x2d7dd2)};
    const Vec3 offsets[] = {{-1.2f, 2.2f, 0.4f},
                            {0.9f, 2.8f, -0.6f},
                            {0.2f, 3.4f, 1.1f},
                            {-0.5f, 2.6f, -1.3f},
                            {1.4f, 2.0f, 0.9f}};
    for (int i = 0; i < 5; ++i) {
      GameObject& bit = rt.CreateObject("fireEffectBit" + std::to_string(i + 1), &root);
      bit.transform().SetLocalPosition(offsets[i]);
      bit.transform().SetLocalScale({0.35f, 0.35f, 0.35f});
      bit.transform().SetLocalEulerAngles({30.0f * i, 45, 15.0f * i});
      auto& mesh = bit.AddComponent<MeshRenderer>();
      mesh.color = colours[i];
    }
    rt.Destroy(root, kEffectSeconds);
    return root;
  });
}

// A full-screen root holding the backdrop and a centred box; the root is
// what scales in and out. `msg`, when given, receives the message line.
GameObject& PanelBox(UiBuilder& ui, GameObject& canvas, const std::string& name,
                     const std::string& title, const std::string& message, GameObject*& box,
                     Text** msg = nullptr) {
  GameObject& root = ui.Group(canvas, name, Rect::Fill());
  ui.Panel(root, name + "Backdrop", Rect::Fill(), palette::kBackdrop, 0);
  Image& b = ui.Panel(root, name + "Box", Rect::At(kCentre, {0, 0}, {660, 430}));
  box = &b.gameObject();
  Image& header = ui.Panel(*box, name + "Header", Rect::At({0.5f, 1}, {0, -40}, {660, 80}),
                           palette::kPanelHeader);
  ui.Label(header.gameObject(), name + "Title", title, Rect::Fill(), 48, true);
  Text& line = ui.Label(*box, name + "Msg", message, Rect::At(kCentre, {0, 75}, {580, 70}), 22);
  if (msg) *msg = &line;
  root.transform().SetLocalScale(kHidden);
  return root;
}

void BuildTimeOutPanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject* box = nullptr;
  gm.failure.saveMePanel =
      &PanelBox(ui, canvas, "saveMePanel", "TIME UP!", "Keep driving for 60 more seconds?", box);
  ui.ButtonWith(*box, "coinsContinueBtn", "200 COINS", Rect::At(kCentre, {-150, -10}, {280, 70}),
                [&gm] { gm.OnUseCoinsToContinue(); });
  ui.ButtonWith(
      *box, "watchContinueBtn", "WATCH VIDEO", Rect::At(kCentre, {150, -10}, {280, 70}),
      [&gm] { gm.OnWatchToContinue(); }, palette::kSecondary);
  ui.ButtonWith(
      *box, "watchCoinsBtn_SaveMe", "FREE 500 COINS", Rect::At(kCentre, {-150, -120}, {280, 60}),
      [&gm] { gm.OnWatchToGetCoins(); }, palette::kSecondary);
  ui.ButtonWith(
      *box, "closeSaveMeBtn", "NO THANKS", Rect::At(kCentre, {150, -120}, {280, 60}),
      [&gm] { gm.OnCloseSaveMe(); }, palette::kCancel);
}

void BuildCrashPanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject* box = nullptr;
  gm.failure.saveMeCrash = &PanelBox(ui, canvas, "saveMeCrash", "CRASHED!",
                                     "Watch a video to go on from the last save point", box);
  ui.ButtonWith(
      *box, "watchSaveBtn", "WATCH VIDEO", Rect::At(kCentre, {0, -20}, {320, 74}),
      [&gm] { gm.OnSaveMeCrash(); }, palette::kSecondary);
  ui.ButtonWith(
      *box, "closeSaveCrashBtn", "NO THANKS", Rect::At(kCentre, {0, -120}, {260, 60}),
      [&gm] { gm.OnCancleSaveMeCrash(); }, palette::kCancel);
}

void BuildLevelFailedPanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject* box = nullptr;
  // The controller puts why the level failed in front of the question.
  GameObject& panel = PanelBox(ui, canvas, "levelFailedObj", "LEVEL FAILED", "Try the level again?",
                               box, &gm.failure.levelFailedObjMsg);
  auto& music = panel.AddComponent<AudioSource>();
  music.clip = "FailMusic";
  music.isMusic = true;
  music.SetEnabled(false);  // switched on with the panel when music is on
  gm.failure.levelFailedObj = &panel;
  ui.ButtonWith(
      *box, "homeBtn_Fail", "HOME", Rect::At(kCentre, {-150, -60}, {260, 70}),
      [&gm] { gm.OnHomeFail(); }, palette::kSecondary);
  Button& retry = ui.ButtonWith(*box, "retryLF", "RETRY", Rect::At(kCentre, {150, -60}, {260, 70}),
                                [&gm] { gm.OnRetryFail(); });
  gm.failure.retryLF = &retry.gameObject();
  gm.failure.retryLF->SetActive(false);  // shown a little after the panel opens
}

void BuildSounds(Runtime& rt, GameManager& gm) {
  GameObject& crash = rt.CreateObject("crashSound");
  auto& crashSource = crash.AddComponent<AudioSource>();
  crashSource.clip = "Crash";
  gm.failure.crashSound = &crashSource;
  GameObject& engine = rt.CreateObject("startCarSound");
  engine.AddComponent<AudioSource>().clip = "EngineStart";
  gm.failure.startCarSound = &engine;
}

}  // namespace

void BuildPlayPanels(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  Runtime& rt = canvas.runtime();
  BuildParkingRing(ui, canvas, gm);
  BuildDirectionArrow(ui, canvas, gm);
  gm.fireEffectPref = FireEffect();
  BuildTimeOutPanel(ui, canvas, gm);
  BuildCrashPanel(ui, canvas, gm);
  BuildLevelFailedPanel(ui, canvas, gm);
  BuildSounds(rt, gm);
}

}  // namespace ps
