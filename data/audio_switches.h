// The sound and music switches of the settings screen and the level panels,
// and a slider that sets a source's volume. The stored "Sound" and "Music"
// texts are the state; anything other than "On" counts as off.
#pragma once

#include <string>

#include "core/component.h"

namespace ps {

class AudioSource;
class Slider;

bool IsSoundOn();
bool IsMusicOn();

class SoundOnOff : public Component {
 public:
  std::string onTexture;
  std::string OffTexture;

  void Awake() override;
  void FirstTimeSoundOn();
  void CheckSound();
  void SwitchSound();

 private:
  void Show(const std::string& sprite);
};

class MusicOnOff : public Component {
 public:
  std::string onTexture;
  std::string OffTexture;

  void Awake() override;
  void FirstTimeMusicOn();
  void CheckMusic();
  void SwitchMusic();

 private:
  void Show(const std::string& sprite);
};

class SoundBaseOnSlider : public Component {
 public:
  Slider* speedSlider = nullptr;

  void Start() override;
  void ChangeOfVolue();

 private:
  AudioSource* _theAudio = nullptr;
};

}  // namespace ps
