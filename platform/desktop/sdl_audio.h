// SDL_mixer's channels, as the audio mirror drives them: the game's sounds
// synthesized once at open, resampled per pitch on first use, the music
// channel kept out of SDL_mixer's own choice of a free one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/audio_mirror.h"

struct Mix_Chunk;

namespace ps {

struct MixerLibrary;

class SdlAudio : public MixerChannels {
 public:
  // Opens the device and synthesizes every clip; null with `why` set when
  // there is no device, or no SDL_mixer to load (`mixerFile`, for tests). Logs nothing and touches
  // no game state, so it may run on a worker thread once the window's SDL set-up is done.
  static std::unique_ptr<SdlAudio> Open(std::string* why, const char* mixerFile = nullptr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int channelCount() const override;
  bool Start(int channel, const std::string& clip, int pitchStep, bool loop) override;
  void Halt(int channel) override;
  bool Playing(int channel) const override;
  void SetVolume(int channel, float volume) override;
  void SetPaused(int channel, bool paused) override;
  bool IsMusicClip(const std::string& clip) const override;

 private:
  explicit SdlAudio(const MixerLibrary& mix) : mix_(mix) {}
  struct Clip {
    std::vector<float> samples;
    bool music = false;
    std::map<int, std::pair<std::vector<short>, Mix_Chunk*>> byPitch;  // pitch in 1/32 steps
  };
  Mix_Chunk* ChunkFor(const std::string& clip, int pitchStep);

  const MixerLibrary& mix_;
  int rate_ = 44100;
  std::map<std::string, Clip> clips_;
};

}  // namespace ps
