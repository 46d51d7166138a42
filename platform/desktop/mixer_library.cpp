#include "platform/desktop/mixer_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace ps {
namespace {

template <typename F>
bool Find(void* library, const char* name, F* out, std::string* why) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  if (!*out && why->empty()) *why = std::string("the sound mixer has no ") + name;
  return *out != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* why, const char* file) {
  struct Entry {
    MixerLibrary functions;
    bool ok = false;
    std::string why;
  };
  // By file, each tried once: the sound opens on a worker thread, and a
  // test may ask for a file that is not there.
  static std::mutex mutex;
  static std::map<std::string, Entry> loaded;
  std::lock_guard lock(mutex);
  auto [it, fresh] = loaded.try_emplace(file);
  Entry& e = it->second;
  if (fresh) {
    // Never closed: chunks and the audio callback live in it until exit.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* error = dlerror();
      e.why = std::string("no sound mixer (") + (error ? error : file) + ")";
    } else {
      MixerLibrary& m = e.functions;
      bool all = Find(library, "Mix_OpenAudioDevice", &m.OpenAudioDevice, &e.why);
      all &= Find(library, "Mix_CloseAudio", &m.CloseAudio, &e.why);
      all &= Find(library, "Mix_AllocateChannels", &m.AllocateChannels, &e.why);
      all &= Find(library, "Mix_ReserveChannels", &m.ReserveChannels, &e.why);
      all &= Find(library, "Mix_QuickLoad_RAW", &m.QuickLoadRaw, &e.why);
      all &= Find(library, "Mix_FreeChunk", &m.FreeChunk, &e.why);
      all &= Find(library, "Mix_PlayChannelTimed", &m.PlayChannelTimed, &e.why);
      all &= Find(library, "Mix_HaltChannel", &m.HaltChannel, &e.why);
      all &= Find(library, "Mix_Playing", &m.Playing, &e.why);
      all &= Find(library, "Mix_Volume", &m.Volume, &e.why);
      all &= Find(library, "Mix_Pause", &m.Pause, &e.why);
      all &= Find(library, "Mix_Resume", &m.Resume, &e.why);
      e.ok = all;
    }
  }
  if (!e.ok) *why = e.why;
  return e.ok ? &e.functions : nullptr;
}

}  // namespace ps
