/*
 * Keeps SDL_mixer's channels in step with the runtime's audio sources. Open starts the device and
 * synthesizes the clips; after that Mirror compares each source with its Voice and starts, stops
 * or adjusts the channel. Its samples come from ChunkFor, which resamples a clip once per pitch
 * step and caches the result. voices_ maps a source to its channel and owners_ a channel to its
 * source, so the two must change together.
 */
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/audio.h"
#include "core/log.h"
#include "core/runtime.h"
#include "platform/sound_synth.h"

namespace ps {
namespace {

constexpr int kChannels = 32;
constexpr int kPitchSteps = 32;  // pitch is resampled in steps of 1/32

int PitchStep(float pitch) {
  // A pitch of 1.0 gives step 32. The limits 4 and 256 mean speeds from 1/8 to 8, and a step above
  // zero keeps ChunkFor from dividing by zero.
  return std::clamp(static_cast<int>(std::lround(pitch * kPitchSteps)), 4, 8 * kPitchSteps);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  synth::RegisterClipLengths();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::ErrorOnce("audio", std::string("audio: no sound system (") + SDL_GetError() +
                                "); the game runs silent");
    return nullptr;
  }
  // Mono 16-bit; SDL converts to whatever the device wants.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    log::ErrorOnce("audio", std::string("audio: no sound device (") + Mix_GetError() +
                                "); the game runs silent");
    // No object exists yet whose destructor would do this.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  Mix_AllocateChannels(kChannels);
  audio->owners_.assign(kChannels, nullptr);
  for (const synth::ClipSpec& c : synth::Clips())
    audio->clips_[std::string(c.name)].samples = synth::Synthesize(c.name, audio->rate_);
  return audio;
}

SdlAudio::~SdlAudio() {
  // Playback stops before the chunks are freed, since a channel may still be reading them.
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    for (auto& [step, chunk] : clip.byPitch) Mix_FreeChunk(chunk.second);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& name, int pitchStep) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  Clip& clip = it->second;
  auto found = clip.byPitch.find(pitchStep);
  if (found != clip.byPitch.end()) return found->second.second;
  // Higher pitch plays the clip faster: resample it shorter.
  const float speed = static_cast<float>(pitchStep) / kPitchSteps;
  const std::vector<float>& in = clip.samples;
  // At step 64 the speed is 2, so 44100 samples become 22050.
  const std::size_t n = static_cast<std::size_t>(in.size() / speed);
  std::vector<short> pcm(n);
  for (std::size_t i = 0; i < n; ++i) {
    float pos = i * speed;
    std::size_t a = std::min(static_cast<std::size_t>(pos), in.size() - 1);
    std::size_t b = std::min(a + 1, in.size() - 1);
    float s = in[a] + (in[b] - in[a]) * (pos - a);
    pcm[i] = static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  }
  auto& slot = clip.byPitch[pitchStep];
  slot.first = std::move(pcm);
  // SDL_mixer does not copy these samples, so the vector is stored in the map beside its chunk
  // first, and must not be resized while the chunk lives.
  slot.second = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.first.data()),
                                  static_cast<Uint32>(slot.first.size() * sizeof(short)));
  return slot.second;
}

void SdlAudio::Stop(Voice& v) {
  if (v.channel < 0) return;
  Mix_HaltChannel(v.channel);
  owners_[static_cast<std::size_t>(v.channel)] = nullptr;
  v.channel = -1;
}

void SdlAudio::Mirror(Runtime& rt) {
  // Channels whose sound ran out are free again; nothing else plays on
  // them, so halting by number never cuts another source's sound.
  for (auto& [src, v] : voices_)
    if (v.channel >= 0 && !Mix_Playing(v.channel)) {
      owners_[static_cast<std::size_t>(v.channel)] = nullptr;
      v.channel = -1;
    }

  const float master = Clamp01(rt.masterVolume());
  std::set<const AudioSource*> seen;
  for (AudioSource* src : rt.FindObjectsOfType<AudioSource>()) {
    seen.insert(src);
    Voice& v = voices_[src];
    const bool playing = src->enabled() && src->isPlaying();
    if (!playing) {
      Stop(v);
      // Keeping the count up to date here means a stopped source starts again only when its count
      // changes.
      v.playCount = src->playCount();
      continue;
    }
    const int step = PitchStep(src->pitch);
    // A new Play() restarts the sound; a pitch change restarts a loop at
    // its new speed. A one-shot that already ended stays ended.
    const bool restart =
        v.playCount != src->playCount() || (src->loop && v.channel >= 0 && step != v.pitchStep);
    if (restart) {
      // Stopping first frees the source's own channel for the search below. The count is taken
      // even if no channel is free, so a sound that finds none is dropped and not tried again next
      // frame.
      Stop(v);
      v.playCount = src->playCount();
      auto freeChannel = std::find(owners_.begin(), owners_.end(), nullptr);
      Mix_Chunk* chunk = ChunkFor(src->clip, step);
      if (chunk && freeChannel != owners_.end()) {
        int ch = static_cast<int>(freeChannel - owners_.begin());
        if (Mix_PlayChannel(ch, chunk, src->loop ? -1 : 0) == ch) {
          *freeChannel = src;
          v.channel = ch;
          v.pitchStep = step;
          v.paused = false;
        }
      }
    }
    if (v.channel < 0) continue;
    Mix_Volume(v.channel,
               static_cast<int>(std::lround(Clamp01(src->volume) * master * MIX_MAX_VOLUME)));
    if (src->paused() != v.paused) {
      v.paused = src->paused();
      if (v.paused)
        Mix_Pause(v.channel);
      else
        Mix_Resume(v.channel);
    }
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (seen.contains(it->first)) {
      ++it;
      continue;
    }
    // Without this the channel would keep its owner for good, since the first loop frees only
    // channels that a voice still names.
    Stop(it->second);
    it = voices_.erase(it);
  }
}

}  // namespace ps
