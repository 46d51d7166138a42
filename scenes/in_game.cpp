/*
 * Assembles the playing scene in dependency order: the camera, then the world, then the
 * GameManager that takes the world's levels and spawns, and last the canvas. The Build functions
 * here work both ways on the manager: they store pointers to the widgets it updates or shows, and
 * give buttons lambdas that call back into it. The manager must therefore exist before any of them
 * runs, and outlive the buttons. The pause and loading panels and the whole canvas are left
 * switched off.
 */
#include "scenes/in_game.h"

#include "core/camera.h"
#include "core/runtime.h"
#include "core/vehicle_camera.h"
#include "data/audio_switches.h"
#include "level/game_manager.h"
#include "scenes/in_game_parts.h"
#include "scenes/placeholder_world.h"
#include "scenes/progress_bar.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};

void BuildHud(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  Button& pause = ui.ButtonWith(
      canvas, "pauseBtn", "II", Rect::At(kTopLeft, {60, -50}, {76, 76}), [&gm] { gm.OnPauseBtn(); },
      palette::kHud);
  Image& timerBg = ui.Panel(canvas, "timerBg", Rect::At(kTop, {0, -45}, {200, 66}), palette::kHud);
  Text& timer = ui.Label(timerBg.gameObject(), "timerText", "0:00", Rect::Fill(), 32, true);
  gm.countdown.timerText = &timer;
  Image& coinsBg =
      ui.Panel(canvas, "coinsBg", Rect::At(kTopRight, {-110, -45}, {190, 60}), palette::kHud);
  // The coin and the number as the menu's counter has them.
  ui.Panel(coinsBg.gameObject(), "coinIcon", Rect::At({0, 0.5f}, {30, 0}, {36, 36}),
           Color::Hex(0xf2c511), 18);
  gm.coinsText = &ui.Label(coinsBg.gameObject(), "coinsText", "0",
                           Rect::At(kCentre, {20, 0}, {130, 50}), 28, true);
  // Only the three backgrounds are listed, the timer and coin texts being their children.
  // ButtonWith returns the Button, so the pause button's Image is fetched from its object.
  gm.InGameContent = {pause.gameObject().GetComponent<Image>(), &timerBg, &coinsBg};
}

void BuildPausePanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  // Everything on the panel hangs below this full-canvas backdrop, so switching that one object
  // shows or hides it all.
  Image& backdrop = ui.Panel(canvas, "pausePanel", Rect::Fill(), palette::kBackdrop, 0);
  GameObject& panel = backdrop.gameObject();
  gm.pausePanel = &panel;
  Image& box = ui.Panel(panel, "pauseBox", Rect::At(kCentre, {0, 0}, {640, 420}));
  GameObject& b = box.gameObject();
  // Placed half its 80 of height below the box's top, which sets it flush with that edge; change
  // both numbers together.
  Image& header =
      ui.Panel(b, "pauseHeader", Rect::At({0.5f, 1}, {0, -40}, {640, 80}), palette::kPanelHeader);
  ui.Label(header.gameObject(), "pauseTitle", "PAUSED", Rect::Fill(), 48, true);
  ui.ButtonWith(b, "resumeBtn", "RESUME", Rect::At(kCentre, {0, 50}, {300, 70}),
                [&gm] { gm.OnHidePause(); });
  ui.ButtonWith(
      b, "retryBtn_Pause", "RETRY", Rect::At(kCentre, {-120, -50}, {220, 64}),
      [&gm] { gm.OnRetryPause(); }, palette::kSecondary);
  ui.ButtonWith(
      b, "homeBtn_Pause", "HOME", Rect::At(kCentre, {120, -50}, {220, 64}),
      [&gm] { gm.OnHomePause(); }, palette::kCancel);

  // Built without a handler, because the handler needs the SoundOnOff that can only be added once
  // the button's object exists. The listener follows when both are there; the music switch is
  // built the same way.
  Button& sound = ui.ButtonWith(b, "soundSwitch", "", Rect::At(kCentre, {-240, -150}, {70, 70}),
                                nullptr, palette::kSecondary);
  auto& soundSwitch = sound.gameObject().AddComponent<SoundOnOff>();
  soundSwitch.onTexture = "sound_on";
  soundSwitch.OffTexture = "sound_off";
  sound.AddListener([&gm, &soundSwitch] {
    gm.OnClick();
    soundSwitch.SwitchSound();
  });
  Button& music = ui.ButtonWith(b, "musicSwitch", "", Rect::At(kCentre, {-150, -150}, {70, 70}),
                                nullptr, palette::kSecondary);
  auto& musicSwitch = music.gameObject().AddComponent<MusicOnOff>();
  musicSwitch.onTexture = "music_on";
  musicSwitch.OffTexture = "music_off";
  music.AddListener([&gm, &musicSwitch] {
    gm.OnClick();
    musicSwitch.SwitchMusic();
  });

  // This button and the next share one rectangle, so they are meant to be seen one at a time; with
  // both active, the subscribe button, built later, would lie on top. The manager's services get
  // both objects.
  Button& credit = ui.ButtonWith(
      b, "freecredit_LS", "FREE COINS", Rect::At(kCentre, {150, -150}, {260, 60}),
      [&gm] { gm.FreeCredit(); }, palette::kSecondary);
  Button& subscribe = ui.ButtonWith(
      b, "youtubeSubs_LS", "SUBSCRIBE", Rect::At(kCentre, {150, -150}, {260, 60}),
      [&gm] { gm.YouTubeScribeClick(); }, palette::kCancel);
  gm.services.freecredit_LS = &credit.gameObject();
  gm.services.youtubeSubs_LS = &subscribe.gameObject();
  panel.SetActive(false);
}

void BuildLoadingPanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  Image& page = ui.Panel(canvas, "loadingPanel", Rect::Fill(), Color::Hex(0x16202b), 0);
  GameObject& p = page.gameObject();
  gm.loadingPanel = &p;
  ui.Label(p, "loadingTitle", "LOADING...", Rect::At(kCentre, {0, 60}, {800, 80}), 48, true);
  // Starts empty; the manager holds the pointer through which the text can be set.
  gm.loadingMsg = &ui.Label(p, "loadingMsg", "", Rect::At(kCentre, {0, -40}, {1100, 60}), 22);
  ProgressBar(ui, p, "loadingProgress", Rect::At(kCentre, {0, -130}, {640, 28}), 2);
  p.SetActive(false);
}

}  // namespace

void BuildInGame(Runtime& rt) {
  UiBuilder ui(rt);

  GameObject& cam = rt.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  auto& follow = cam.AddComponent<VehicleCamera>();

  // Comes before the focus search and the manager, which both read its levels. The search looks at
  // a level's direct children only, skips a null level by walking an empty list, and lets the last
  // match win: with a bay in two levels, the later level's bay becomes the focus.
  PlaceholderWorld world = BuildPlaceholderWorld(rt);
  // The top-down view keeps the level's goal in the picture with the car.
  for (GameObject* level : world.levels)
    for (const GameObject* part : level ? level->children() : std::vector<GameObject*>{})
      if (part->name() == "parkingBay" || part->name() == "finishLine")
        follow.focus = &part->transform();

  GameObject& controller = rt.CreateObject("GameManager");
  auto& gm = controller.AddComponent<GameManager>();
  gm.skybox1 = {"skybox1", Color::Hex(0x4a90d9), Color::Hex(0xcfe6f7)};
  gm.skybox2 = {"skybox2", Color::Hex(0xe07b39), Color::Hex(0xf6d7a7)};
  gm.Levels = world.levels;
  // The manager gets the world's objects by these assignments, after AddComponent has returned, so
  // they aren't there yet while the component is being constructed.
  gm.carPos = world.spawns;
  gm.rally = world.rally;
  gm.retro = world.retro;

  GameObject& canvas = ui.Canvas("canvasPages");
  gm.canvasPages = &canvas;
  // Drawn in this order, later parts on top.
  BuildHud(ui, canvas, gm);
  BuildDrivingControls(ui, canvas, gm);
  BuildPlayPanels(ui, canvas, gm);
  BuildEndPanels(ui, canvas, gm);
  // Built after the HUD, controls and end panels so that its backdrop covers them; the loading
  // page then covers this panel too, and the pop-up can still appear over both.
  BuildPausePanel(ui, canvas, gm);
  BuildLoadingPanel(ui, canvas, gm);
  BuildPopUp(ui, canvas);
  // Only a level started without the hub keeps it (it stands in for videos).
  BuildTestRewardVideo(ui);
  canvas.SetActive(false);  // the controller shows it at start-up
}

}  // namespace ps
