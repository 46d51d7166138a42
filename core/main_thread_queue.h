// Calls posted from any thread and run on the main thread, in the order
// posted, when the runtime next drains the queue (the start of a frame).
// A call posted while the queue runs waits for the next drain.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ps {

class MainThreadQueue {
 public:
  void Post(std::function<void()> call);
  // On the main thread: runs what was posted before this call.
  void RunPending();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace ps
