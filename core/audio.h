// Sound as game data: audio sources say what should play, at what volume;
// the platform's mixer (when there is one) plays what they say. Clip lengths
// are known up front, so a source knows when a one-shot sound has ended even
// with no mixer at all.
#pragma once

#include <string>

#include "core/component.h"

namespace ps {

// Registered clip names and their lengths in seconds; an unknown clip lasts 1 s.
namespace audio_clips {
void Register(const std::string& name, float seconds);
float Length(const std::string& name);
}  // namespace audio_clips

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool isMusic = false;  // music follows the "Music" switch, effects only the master volume

  void Awake() override;
  // Switched off or deactivated, a source stops; switching it on again
  // does not resume it, Play() does.
  void OnDisable() override { Stop(); }
  void Play();
  void Stop();
  void Pause() { paused_ = true; }
  void UnPause() { paused_ = false; }
  bool isPlaying() const;
  bool paused() const { return paused_; }
  // Real seconds since Play(), or -1 when stopped.
  double playTime() const;
  std::uint64_t playCount() const { return playCount_; }

 private:
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;
  std::uint64_t playCount_ = 0;
};

// Creates the named sound resource at the main camera, where the player
// hears it; null when there is no such resource.
GameObject* PlaySoundAtCamera(Runtime& runtime, const std::string& resource);

// Plays its object's AudioSource once and then destroys the object; sound
// resources are built with it.
class PlayOnceAndDestroy : public Component {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace ps
