#include "platform/desktop/audio_mirror.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/audio.h"
#include "core/math.h"
#include "core/runtime.h"

namespace ps {
namespace {

int PitchStep(float pitch) {
  return std::clamp(static_cast<int>(std::lround(pitch * AudioMirror::kPitchSteps)), 4,
                    8 * AudioMirror::kPitchSteps);
}

}  // namespace

AudioMirror::AudioMirror(MixerChannels& mixer)
    : mixer_(mixer), owners_(static_cast<std::size_t>(std::max(mixer.channelCount(), 0))) {}

int AudioMirror::ChannelOf(const AudioSource& source) const {
  auto it = voices_.find(&source);
  return it == voices_.end() ? -1 : it->second.channel;
}

int AudioMirror::FreeEffectChannel() const {
  for (std::size_t ch = kMusicChannel + 1; ch < owners_.size(); ++ch)
    if (!owners_[ch]) return static_cast<int>(ch);
  return -1;
}

void AudioMirror::Stop(Voice& v) {
  if (v.channel < 0) return;
  mixer_.Halt(v.channel);
  owners_[static_cast<std::size_t>(v.channel)] = nullptr;
  v.channel = -1;
}

void AudioMirror::Begin(const AudioSource& src, Voice& v, int pitchStep) {
  Stop(v);
  v.playCount = src.playCount();
  const bool music = src.isMusic || mixer_.IsMusicClip(src.clip);
  // Effects never take the music channel; when all of theirs are busy the
  // new one is dropped rather than cutting a sound already playing.
  const int ch = music ? (owners_.empty() ? -1 : kMusicChannel) : FreeEffectChannel();
  if (ch < 0 || !mixer_.Start(ch, src.clip, pitchStep, src.loop)) return;
  const AudioSource*& owner = owners_[static_cast<std::size_t>(ch)];
  if (owner) voices_[owner].channel = -1;  // the old music, replaced; silent until played again
  owner = &src;
  v.channel = ch;
  v.pitchStep = pitchStep;
  v.paused = false;
}

void AudioMirror::Mirror(Runtime& rt) {
  // Channels whose sound ran out are free again; nothing else plays on
  // them, so halting by number never cuts another source's sound.
  for (auto& [src, v] : voices_)
    if (v.channel >= 0 && !mixer_.Playing(v.channel)) {
      owners_[static_cast<std::size_t>(v.channel)] = nullptr;
      v.channel = -1;
    }

  const float master = Clamp01(rt.masterVolume());
  std::set<const AudioSource*> seen;
  for (AudioSource* src : rt.FindObjectsOfType<AudioSource>()) {
    seen.insert(src);
    Voice& v = voices_[src];
    if (!src->enabled() || !src->isPlaying()) {
      Stop(v);
      v.playCount = src->playCount();
      continue;
    }
    const int step = PitchStep(src->pitch);
    // A new Play() restarts the sound; a pitch change restarts a loop at
    // its new speed. A one-shot that already ended stays ended.
    if (v.playCount != src->playCount() || (src->loop && v.channel >= 0 && step != v.pitchStep))
      Begin(*src, v, step);
    if (v.channel < 0) continue;
    mixer_.SetVolume(v.channel, Clamp01(src->volume) * master);
    if (src->paused() != v.paused) {
      v.paused = src->paused();
      mixer_.SetPaused(v.channel, v.paused);
    }
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (seen.contains(it->first)) {
      ++it;
      continue;
    }
    Stop(it->second);
    it = voices_.erase(it);
  }
}

}  // namespace ps
