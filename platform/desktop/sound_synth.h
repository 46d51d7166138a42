// The game's sounds, made at start-up from tones and noise: no sound files
// ship with the game. Pure computation, so it runs without an audio device.
#pragma once

#include <string_view>
#include <vector>

namespace ps::synth {

struct ClipInfo {
  std::string_view name;
  float seconds;  // the clip's exact length
  bool music;
};

// Every clip the synthesizer makes.
const std::vector<ClipInfo>& Clips();
const ClipInfo* FindClip(std::string_view name);

// Mono samples in [-1, 1], exactly round(seconds * sampleRate) of them;
// empty for an unknown name.
std::vector<float> Synthesize(std::string_view name, int sampleRate);

// Tells core audio how long each clip lasts, so one-shot sources end when
// their sound does, with or without a device.
void RegisterClipLengths();

}  // namespace ps::synth
