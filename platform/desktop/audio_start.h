// Opens the sound on a worker thread, so the first frame waits neither for
// the device (when none answers, SDL takes 100 ms and more to give up) nor
// for the synthesizer. The game is silent until the worker is done.
#pragma once

#include <atomic>
#include <memory>
#include <string>

struct SDL_Thread;

namespace ps {

class SdlAudio;

class AudioStart {
 public:
  // After the window is open: SDL is set up from the main thread first.
  AudioStart();
  ~AudioStart();  // waits for the worker
  AudioStart(const AudioStart&) = delete;
  AudioStart& operator=(const AudioStart&) = delete;

  bool ready() const { return done_.load(std::memory_order_acquire); }
  // The opened audio, waiting for it if need be; null, after one log line,
  // when there is no device. Once only.
  std::unique_ptr<SdlAudio> Take();

 private:
  static int RunBehind(void* self);  // the worker: Run at low priority
  static int Run(void* self);

  // An SDL thread: SDL frees its per-thread data (the error text) only for
  // threads it made.
  SDL_Thread* thread_ = nullptr;
  std::atomic<bool> done_{false};
  std::unique_ptr<SdlAudio> audio_;
  std::string why_;
};

}  // namespace ps
