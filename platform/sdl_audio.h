// Plays what the game's audio sources say through SDL_mixer: each frame the
// active sources are mirrored onto mixer channels (start, restart, stop,
// pause, volume, pitch), with the runtime's master volume over all.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace ps {

class AudioSource;
class Runtime;

class SdlAudio {
 public:
  // Synthesizes every clip and opens the device; null, after one log line,
  // when there is no device (the game then runs silent).
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Mirror(Runtime& rt);

 private:
  SdlAudio() = default;
  struct Clip {
    std::vector<float> samples;
    std::map<int, std::pair<std::vector<short>, Mix_Chunk*>> byPitch;  // pitch in 1/32 steps
  };
  struct Voice {
    int channel = -1;
    std::uint64_t playCount = 0;
    int pitchStep = 0;
    bool paused = false;
  };
  Mix_Chunk* ChunkFor(const std::string& clip, int pitchStep);
  void Stop(Voice& v);

  int rate_ = 44100;
  std::map<std::string, Clip> clips_;
  std::map<const AudioSource*, Voice> voices_;
  std::vector<const AudioSource*> owners_;  // by channel
};

}  // namespace ps
