// SDL_mixer, loaded when the sound opens rather than with the program. Its
// decoders bring some thirty libraries (FluidSynth, GLib, JACK, codecs)
// the game never uses, and the loader's binding of them at start-up was
// several milliseconds of every first frame; the game plays raw samples.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace ps {

struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;

  // The library's functions; null with `why` set when it, or one of them,
  // is missing. Loaded once, kept for the process. `file` is for tests.
  static const MixerLibrary* Load(std::string* why, const char* file = kFile);
  static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
};

}  // namespace ps
