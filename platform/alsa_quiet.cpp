#include "platform/alsa_quiet.h"

#include <dlfcn.h>

namespace ps {
namespace {

// ALSA's handler type: printf-like, with the place it was raised.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
  // The library stays loaded: SDL opens the same one, and the handler is its.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&Silent);
}

}  // namespace ps
