// What the game's audio sources say, mirrored each frame onto numbered
// mixer channels: start, restart, stop, pause, volume and pitch, with the
// runtime's master volume over all. Music has a channel of its own, so no
// burst of effects can cut it off, and one music plays at a time: a music
// that starts takes the channel from the one before, which stays silent
// until it is played again. Free of SDL, so tests drive it with a fake mixer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ps {

class AudioSource;
class Runtime;

// The mixer the mirror drives. Starting a channel that is still playing
// replaces its sound.
class MixerChannels {
 public:
  virtual ~MixerChannels() = default;
  virtual int channelCount() const = 0;
  // False when the clip cannot be played (no such clip).
  virtual bool Start(int channel, const std::string& clip, int pitchStep, bool loop) = 0;
  virtual void Halt(int channel) = 0;
  virtual bool Playing(int channel) const = 0;
  virtual void SetVolume(int channel, float volume) = 0;  // 0..1
  virtual void SetPaused(int channel, bool paused) = 0;
  // Music clips count as music even from a source not marked as such.
  virtual bool IsMusicClip(const std::string& clip) const = 0;
};

class AudioMirror {
 public:
  static constexpr int kMusicChannel = 0;
  static constexpr int kPitchSteps = 32;  // pitch is resampled in steps of 1/32

  explicit AudioMirror(MixerChannels& mixer);
  void Mirror(Runtime& rt);
  // The channel the source sounds on, or -1.
  int ChannelOf(const AudioSource& source) const;

 private:
  struct Voice {
    int channel = -1;
    std::uint64_t playCount = 0;
    int pitchStep = 0;
    bool paused = false;
  };
  void Begin(const AudioSource& src, Voice& v, int pitchStep);
  int FreeEffectChannel() const;
  void Stop(Voice& v);

  MixerChannels& mixer_;
  std::map<const AudioSource*, Voice> voices_;
  std::vector<const AudioSource*> owners_;  // by channel
};

}  // namespace ps
