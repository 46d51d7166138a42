/*
 * Joins a worker thread that runs raised events one at a time with a list of waits polled once a
 * frame on the main thread. The two share no data: the event queue is guarded by its mutex, the
 * waits by staying on the main thread. Stop closes both for good.
 */
#include "platform/adsim/sdk_thread.h"

#include <algorithm>
#include <utility>

#include "core/runtime.h"

namespace ps {

// `thread_` is declared last, so the queue and the waits exist before Run starts.
SdkThread::SdkThread(Runtime& runtime) : runtime_(runtime), thread_([this] { Run(); }) {}

SdkThread::~SdkThread() { Stop(); }

void SdkThread::Raise(std::function<void()> event) {
  {
    std::lock_guard lock(queue_.mutex);
    if (queue_.stopping) return;
    queue_.events.push_back(std::move(event));
  }
  queue_.wake.notify_one();
}

void SdkThread::Run() {
  std::unique_lock lock(queue_.mutex);
  for (;;) {
    queue_.wake.wait(lock, [this] { return queue_.stopping || !queue_.events.empty(); });
    if (queue_.stopping) return;
    std::function<void()> event = std::move(queue_.events.front());
    queue_.events.pop_front();
    queue_.raising = true;
    lock.unlock();
    // Run unlocked, so the event itself may call Raise; `raising` keeps idle() false meanwhile.
    event();
    lock.lock();
    queue_.raising = false;
  }
}

bool SdkThread::idle() const {
  std::lock_guard lock(queue_.mutex);
  return queue_.events.empty() && !queue_.raising;
}

void SdkThread::After(double seconds, std::function<void()> then) {
  if (timers_->stopped) return;
  timers_->due.push_back({runtime_.clock().unscaledTime + seconds, std::move(then)});
  if (!timers_->polling) {
    timers_->polling = true;
    Runtime& rt = runtime_;
    runtime_.mainThread().Post([&rt, t = timers_] { Poll(rt, t); });
  }
}

// Posted again each frame while something is waiting: a call posted while
// the queue runs waits for the next frame.
void SdkThread::Poll(Runtime& rt, std::shared_ptr<Timers> timers) {
  if (timers->stopped) return;
  const double now = rt.clock().unscaledTime;
  // Moved out before running, since a call may add waits to `due`. They run in the order asked
  // for, not by due time.
  std::vector<Timers::Due> ready;
  auto late = std::stable_partition(timers->due.begin(), timers->due.end(),
                                    [now](const Timers::Due& d) { return d.at > now; });
  std::move(late, timers->due.end(), std::back_inserter(ready));
  timers->due.erase(late, timers->due.end());
  for (Timers::Due& d : ready) {
    if (timers->stopped) return;
    d.then();
  }
  // `polling` stays true during the calls, so a wait added by one is picked up here without a
  // second poll.
  if (timers->due.empty() || timers->stopped) {
    timers->polling = false;
    return;
  }
  rt.mainThread().Post([&rt, timers] { Poll(rt, timers); });
}

void SdkThread::Stop() {
  timers_->stopped = true;
  timers_->due.clear();
  {
    std::lock_guard lock(queue_.mutex);
    if (queue_.stopping) return;
    queue_.stopping = true;
    queue_.events.clear();
  }
  queue_.wake.notify_one();
  // Waits for an event in progress, so Stop must not be called from one.
  if (thread_.joinable()) thread_.join();
}

}  // namespace ps
