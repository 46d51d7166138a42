// A test network's own thread, where it raises its events as a real SDK
// may, in the order raised. Waits (a load's time) run on the game's
// real-time clock and are watched from the main thread, so a headless run
// sees the same timing every time. After Stop nothing more is raised: the
// owner stops it before the adapters listening to it go away.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ps {

class Runtime;

class SdkThread {
 public:
  explicit SdkThread(Runtime& runtime);
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Any thread: `event` runs on the SDK's thread soon.
  void Raise(std::function<void()> event);
  // Main thread: `then` runs on the main thread `seconds` of real time
  // from now (a frame's start at the earliest).
  void After(double seconds, std::function<void()> then);
  // Main thread: ends the thread; what was not raised yet is dropped.
  void Stop();
  bool stopped() const { return timers_->stopped; }
  // Nothing raised is waiting or being raised (waits may still run).
  bool idle() const;

 private:
  struct Queue {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> events;
    bool stopping = false;
    bool raising = false;
  };
  // Main thread only; shared with the poll posted to the main queue, which
  // may outlive this object.
  struct Timers {
    struct Due {
      double at;
      std::function<void()> then;
    };
    std::vector<Due> due;
    bool polling = false;
    bool stopped = false;
  };
  void Run();
  static void Poll(Runtime& runtime, std::shared_ptr<Timers> timers);

  Runtime& runtime_;
  Queue queue_;
  std::shared_ptr<Timers> timers_ = std::make_shared<Timers>();
  std::thread thread_;
};

}  // namespace ps
