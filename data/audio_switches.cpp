/*
 * Keeps the sound and music switches in step with their stored texts. On Awake each switch stores
 * "On" if it has never run before, then shows the stored state; later switching flips the text.
 * Sound takes effect through the master volume, music by asking the published BackgroundMusic to
 * check itself.
 */
#include "data/audio_switches.h"

#include "core/audio.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/background_music.h"

namespace ps {

bool IsSoundOn() { return Runtime::Get().prefs().GetString("Sound") == "On"; }
bool IsMusicOn() { return Runtime::Get().prefs().GetString("Music") == "On"; }

void SoundOnOff::Awake() {
  // Must come before CheckSound, which would read a text not yet stored as off.
  FirstTimeSoundOn();
  CheckSound();
}

void SoundOnOff::FirstTimeSoundOn() {
  Prefs& p = runtime().prefs();
  // A separate marker records the first run, so a player's later "Off" is not turned back on.
  if (p.GetInt("OneTimeSoundCheck", 0) != 0) return;
  p.SetString("Sound", "On");
  p.SetInt("OneTimeSoundCheck", 1);
  runtime().SetMasterVolume(1);
}

void SoundOnOff::CheckSound() {
  if (!IsSoundOn()) {
    runtime().SetMasterVolume(0);
    Show(OffTexture);
  } else {
    runtime().SetMasterVolume(1);
    Show(onTexture);
  }
}

void SoundOnOff::SwitchSound() {
  if (!IsSoundOn()) {
    Show(onTexture);
    runtime().prefs().SetString("Sound", "On");
    runtime().SetMasterVolume(1);
  } else {
    runtime().SetMasterVolume(0);
    Show(OffTexture);
    runtime().prefs().SetString("Sound", "Off");
  }
}

void SoundOnOff::Show(const std::string& sprite) {
  if (auto* img = GetComponent<Image>()) img->sprite = sprite;
}

void MusicOnOff::Awake() {
  FirstTimeMusicOn();
  CheckMusic();
}

void MusicOnOff::FirstTimeMusicOn() {
  Prefs& p = runtime().prefs();
  if (p.GetInt("OneTimeMusicCheck", 0) != 0) return;
  log::Debug("MusicOn");
  p.SetString("Music", "On");
  p.SetInt("OneTimeMusicCheck", 1);
}

void MusicOnOff::CheckMusic() {
  Show(IsMusicOn() ? onTexture : OffTexture);
  // No instance means no music to adjust; the stored text still holds the choice.
  if (BackgroundMusic::instance) BackgroundMusic::instance->CheckBgMusic();
}

void MusicOnOff::SwitchMusic() {
  if (!IsMusicOn()) {
    Show(onTexture);
    runtime().prefs().SetString("Music", "On");
  } else {
    Show(OffTexture);
    runtime().prefs().SetString("Music", "Off");
  }
  // Runs after the text is stored, because CheckMusic reads it back.
  CheckMusic();
}

void MusicOnOff::Show(const std::string& sprite) {
  if (auto* img = GetComponent<Image>()) img->sprite = sprite;
}

void SoundBaseOnSlider::Start() { _theAudio = GetComponent<AudioSource>(); }

void SoundBaseOnSlider::ChangeOfVolue() {
  // Until Start has found the source, slider changes are ignored; a zero maximum would divide by
  // zero.
  if (!_theAudio || !speedSlider || speedSlider->maxValue == 0) return;
  // The volume is the share of the maximum: 5 on a slider up to 10 gives 0.5. minValue plays no
  // part.
  _theAudio->volume = speedSlider->value() / speedSlider->maxValue;
}

}  // namespace ps
