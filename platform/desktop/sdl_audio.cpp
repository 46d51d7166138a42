/*
 * Plays the game's clips through SDL_mixer. Opening loads the library, then starts SDL's audio,
 * then the device, and gives null with a reason if one of them fails. Each clip's samples are
 * synthesized once and kept as floats; a 16-bit chunk is made from them the first time a pitch is
 * asked for, then reused until the destructor frees it.
 */
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/alsa_quiet.h"
#include "platform/desktop/mixer_library.h"
#include "platform/desktop/sound_synth.h"

namespace ps {
namespace {

constexpr int kChannels = 32;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* why, const char* mixerFile) {
  const MixerLibrary* mix = MixerLibrary::Load(why, mixerFile ? mixerFile : MixerLibrary::kFile);
  if (!mix) return nullptr;
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = std::string("no sound system (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Mono 16-bit; SDL converts to whatever the device wants.
  if (mix->OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    *why = std::string("no sound device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // From here the destructor closes the device and SDL's audio; the failures above come before the
  // object exists and clean up for themselves.
  std::unique_ptr<SdlAudio> audio(new SdlAudio(*mix));
  mix->AllocateChannels(kChannels);
  mix->ReserveChannels(AudioMirror::kMusicChannel + 1);
  for (const synth::ClipInfo& c : synth::Clips()) {
    Clip& clip = audio->clips_[std::string(c.name)];
    clip.samples = synth::Synthesize(c.name, audio->rate_);
    clip.music = c.music;
  }
  return audio;
}

SdlAudio::~SdlAudio() {
  // -1 stops every channel, so no chunk is still playing when it is freed.
  mix_.HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    for (auto& [step, chunk] : clip.byPitch) mix_.FreeChunk(chunk.second);
  mix_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& name, int pitchStep) {
  auto it = clips_.find(name);
  if (it == clips_.end() || it->second.samples.empty()) return nullptr;
  Clip& clip = it->second;
  auto found = clip.byPitch.find(pitchStep);
  if (found != clip.byPitch.end()) return found->second.second;
  // Higher pitch plays the clip faster: resample it shorter.
  const float speed = static_cast<float>(pitchStep) / AudioMirror::kPitchSteps;
  const std::vector<float>& in = clip.samples;
  // A pitchStep of twice kPitchSteps gives speed 2, so 1000 samples become 500. The step must be
  // above zero, since speed is the divisor.
  const std::size_t n = static_cast<std::size_t>(in.size() / speed);
  std::vector<short> pcm(n);
  for (std::size_t i = 0; i < n; ++i) {
    float pos = i * speed;
    std::size_t a = std::min(static_cast<std::size_t>(pos), in.size() - 1);
    std::size_t b = std::min(a + 1, in.size() - 1);
    // Blends the two nearest samples: at speed 1.5, output 3 falls at 4.5, halfway between samples
    // 4 and 5.
    float s = in[a] + (in[b] - in[a]) * (pos - a);
    pcm[i] = static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  }
  auto& slot = clip.byPitch[pitchStep];
  // The mixer does not copy raw samples, so the chunk points into this vector, which must stay
  // unchanged as long as the chunk lives.
  slot.first = std::move(pcm);
  slot.second = mix_.QuickLoadRaw(reinterpret_cast<Uint8*>(slot.first.data()),
                                  static_cast<Uint32>(slot.first.size() * sizeof(short)));
  return slot.second;
}

int SdlAudio::channelCount() const { return kChannels; }

bool SdlAudio::Start(int channel, const std::string& clip, int pitchStep, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip, pitchStep);
  // The mixer returns the channel it used, or -1 on failure, so any other answer counts as not
  // started.
  return chunk && mix_.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) == channel;
}

void SdlAudio::Halt(int channel) { mix_.HaltChannel(channel); }

bool SdlAudio::Playing(int channel) const { return mix_.Playing(channel) != 0; }

void SdlAudio::SetVolume(int channel, float volume) {
  mix_.Volume(channel,
              static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudio::SetPaused(int channel, bool paused) {
  if (paused)
    mix_.Pause(channel);
  else
    mix_.Resume(channel);
}

bool SdlAudio::IsMusicClip(const std::string& clip) const {
  auto it = clips_.find(clip);
  return it != clips_.end() && it->second.music;
}

}  // namespace ps
