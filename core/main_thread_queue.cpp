/*
 * Holds posted calls under a mutex until RunPending takes the whole batch.
 */
#include "core/main_thread_queue.h"

#include <utility>

namespace ps {

void MainThreadQueue::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(call));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(pending_);
  }
  // Run without the lock, so a call may itself Post without deadlocking.
  for (auto& call : due) call();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace ps
