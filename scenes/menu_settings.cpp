// The settings panel: sound and music switches, the terms and privacy
// links, the leaderboard and achievements, and its close button. It pops in by scale from nothing,
// with the backdrop that dims the screen behind it.
#include "core/runtime.h"
#include "data/audio_switches.h"
#include "menu/menu.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

void BuildSettingsPanel(UiBuilder& ui, GameObject& canvas, Menu& menu) {
  Image& backdrop = ui.Panel(canvas, "settingPanel", Rect::Fill(), palette::kBackdrop, 0);
  // Presses pass: the back button and the coin counter stay in use above it.
  backdrop.raycastTarget = false;
  GameObject& root = backdrop.gameObject();
  menu.screens.settingPanel = &root;
  Image& box = ui.Panel(root, "settingsBox", Rect::At(kCentre, {0, -40}, {640, 520}));
  GameObject& p = box.gameObject();
  Image& header = ui.Panel(p, "settingsHeader", Rect::At({0.5f, 1}, {0, -40}, {640, 80}),
                           palette::kPanelHeader);
  ui.Label(header.gameObject(), "settingsTitle", "SETTINGS", Rect::Fill(), 48, true);

  ui.Label(p, "soundLabel", "Sound", Rect::At(kCentre, {-120, 110}, {200, 50}), 22);
  Button& sound = ui.ButtonWith(p, "soundSwitch", "", Rect::At(kCentre, {100, 110}, {90, 70}),
                                nullptr, palette::kSecondary);
  auto& soundSwitch = sound.gameObject().AddComponent<SoundOnOff>();
  soundSwitch.onTexture = "sound_on";
  soundSwitch.OffTexture = "sound_off";
  sound.AddListener([&menu, &soundSwitch] {
    menu.OnClick();
    soundSwitch.SwitchSound();
  });

  ui.Label(p, "musicLabel", "Music", Rect::At(kCentre, {-120, 20}, {200, 50}), 22);
  Button& music = ui.ButtonWith(p, "musicSwitch", "", Rect::At(kCentre, {100, 20}, {90, 70}),
                                nullptr, palette::kSecondary);
  auto& musicSwitch = music.gameObject().AddComponent<MusicOnOff>();
  musicSwitch.onTexture = "music_on";
  musicSwitch.OffTexture = "music_off";
  music.AddListener([&menu, &musicSwitch] {
    menu.OnClick();
    musicSwitch.SwitchMusic();
  });

  ui.ButtonWith(
      p, "termsBtn", "TERMS OF USE", Rect::At(kCentre, {-155, -85}, {290, 60}),
      [&menu] { menu.TermsOfUse(); }, palette::kSecondary);
  ui.ButtonWith(
      p, "privacyBtn", "PRIVACY POLICY", Rect::At(kCentre, {155, -85}, {290, 60}),
      [&menu] { menu.PrivacyPolicy(); }, palette::kSecondary);
  ui.ButtonWith(
      p, "leaderboardBtn", "LEADERBOARD", Rect::At(kCentre, {-155, -175}, {290, 60}),
      [&menu] { menu.OnLeaderBoard(); }, palette::kPrimary);
  ui.ButtonWith(
      p, "achievementsBtn", "ACHIEVEMENTS", Rect::At(kCentre, {155, -175}, {290, 60}),
      [&menu] { menu.OnAchievements(); }, palette::kPrimary);
  ui.ButtonWith(
      p, "closeBtn_Settings", "X", Rect::At({1, 1}, {-42, -42}, {64, 64}),
      [&menu] { menu.OnSettingsClose(); }, palette::kCancel);

  root.transform().SetLocalScale({0, 0, 0});
}

}  // namespace ps
