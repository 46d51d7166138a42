#include "platform/desktop/audio_start.h"

#include <SDL.h>

#include "core/log.h"
#include "platform/desktop/sdl_audio.h"

namespace ps {

AudioStart::AudioStart() {
  thread_ = SDL_CreateThread(&AudioStart::RunBehind, "audio start", this);
  if (!thread_) Run(this);  // no thread to spare: open it here, late but not lost
}

AudioStart::~AudioStart() {
  if (thread_) SDL_WaitThread(thread_, nullptr);
}

int AudioStart::RunBehind(void* self) {
  // The synthesizer's tens of milliseconds must not take a core from the
  // first frames on a machine with few of them; being late costs only sound.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  return Run(self);
}

int AudioStart::Run(void* self) {
  auto* start = static_cast<AudioStart*>(self);
  start->audio_ = SdlAudio::Open(&start->why_);
  start->done_.store(true, std::memory_order_release);
  return 0;
}

std::unique_ptr<SdlAudio> AudioStart::Take() {
  if (thread_) SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
  // Logged here, on the game's thread: the log is not shared across threads.
  if (!audio_ && !why_.empty()) {
    log::ErrorOnce("audio", "audio: " + why_ + "; the game runs silent");
    why_.clear();
  }
  return std::move(audio_);
}

}  // namespace ps
