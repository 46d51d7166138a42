/*
 * Checks how the sound and music switches and the volume follower turn stored settings into
 * volume, pictures and calls. Make() builds a switch that reads the prefs as it wakes, so values a
 * test wants it to see are stored first, and prefs, image and master volume are read back
 * afterwards. A second Make() in a test plays the part of a later start on the same prefs.
 */
#include "data/audio_switches.h"

#include <gtest/gtest.h>

#include "core/audio.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/background_music.h"

namespace ps {
namespace {

class AudioSwitchTest : public ::testing::Test {
 protected:
  AudioSwitchTest() { rt.SetPrefs(&prefs); }

  template <class Switch>
  Switch& Make() {
    GameObject& o = rt.CreateObject("switch");
    Image& img = o.AddComponent<Image>();
    image = &img;
    // Holds back waking until Make() returns and the scope ends; by then both texture names are
    // set, and the caller can check the result at once.
    Runtime::BuildScope scope(rt);  // pictures are wired before it wakes
    auto& s = o.AddComponent<Switch>();
    s.onTexture = "on";
    s.OffTexture = "off";
    return s;
  }

  Runtime rt;
  MemoryPrefs prefs;
  // The picture of the switch made last; null before the first Make().
  Image* image = nullptr;
};

TEST_F(AudioSwitchTest, SoundFirstRunTurnsItOnOnce) {
  Make<SoundOnOff>();
  EXPECT_EQ(prefs.GetString("Sound"), "On");
  EXPECT_EQ(prefs.GetInt("OneTimeSoundCheck"), 1);
  EXPECT_EQ(rt.masterVolume(), 1);
  EXPECT_EQ(image->sprite, "on");

  prefs.SetString("Sound", "Off");
  Make<SoundOnOff>();
  EXPECT_EQ(prefs.GetString("Sound"), "Off") << "the first-run step runs once";
  EXPECT_EQ(rt.masterVolume(), 0);
  EXPECT_EQ(image->sprite, "off");
}

TEST_F(AudioSwitchTest, UnknownSoundValueIsOffAndOnePressTurnsItOn) {
  // Marks the first run as done; otherwise that step would store On over the odd value below.
  prefs.SetInt("OneTimeSoundCheck", 1);
  prefs.SetString("Sound", "maybe");
  auto& s = Make<SoundOnOff>();
  EXPECT_EQ(rt.masterVolume(), 0);
  EXPECT_EQ(image->sprite, "off");
  s.SwitchSound();
  EXPECT_EQ(prefs.GetString("Sound"), "On");
  EXPECT_EQ(rt.masterVolume(), 1);
  EXPECT_EQ(image->sprite, "on");
  s.SwitchSound();
  EXPECT_EQ(prefs.GetString("Sound"), "Off");
  EXPECT_EQ(rt.masterVolume(), 0);
}

struct FakeMenuMusic : BackgroundMusic {
  int checks = 0;
  void CheckBgMusic() override { ++checks; }
};

TEST_F(AudioSwitchTest, MusicSwitchTellsTheMenuOnlyWhenThereIsOne) {
  auto& m = Make<MusicOnOff>();
  EXPECT_EQ(prefs.GetString("Music"), "On");
  m.SwitchMusic();  // no menu: only the setting and the picture change
  EXPECT_EQ(prefs.GetString("Music"), "Off");
  EXPECT_EQ(image->sprite, "off");

  FakeMenuMusic menu;
  BackgroundMusic::instance = &menu;
  m.SwitchMusic();
  // Cleared before menu goes out of scope, so the static pointer does not dangle into later tests.
  BackgroundMusic::instance = nullptr;
  EXPECT_EQ(prefs.GetString("Music"), "On");
  EXPECT_EQ(image->sprite, "on");
  EXPECT_EQ(menu.checks, 1);
}

TEST_F(AudioSwitchTest, MusicFirstRunLogsAndStoresOnce) {
  // Must exist before the switch is made, since the message comes as it wakes.
  log::Capture logs;
  Make<MusicOnOff>();
  EXPECT_EQ(logs.Count("MusicOn"), 1);
  prefs.SetString("Music", "Off");
  Make<MusicOnOff>();
  EXPECT_EQ(logs.Count("MusicOn"), 1);
  EXPECT_EQ(prefs.GetString("Music"), "Off");
  EXPECT_EQ(image->sprite, "off");
}

TEST_F(AudioSwitchTest, SliderSetsVolumeAsShareOfItsMaximum) {
  GameObject& o = rt.CreateObject("engine");
  auto& src = o.AddComponent<AudioSource>();
  auto& slider = o.AddComponent<Slider>();
  // Raised before a value is set: a slider left at its default maximum of 1 would clamp both 2 and
  // 4.
  slider.maxValue = 4;
  auto& follow = o.AddComponent<SoundBaseOnSlider>();
  follow.speedSlider = &slider;
  slider.AddListener([&follow](float) { follow.ChangeOfVolue(); });
  rt.Tick(1.0f / 60);  // Start finds the source
  slider.SetValue(2);
  EXPECT_FLOAT_EQ(src.volume, 0.5f);
  slider.SetValue(4);
  EXPECT_FLOAT_EQ(src.volume, 1.0f);
}

}  // namespace
}  // namespace ps
