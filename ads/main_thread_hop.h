// Carries an SDK's event over to the main thread, where the adapters'
// flags and the reward callback live: SDKs may raise on threads of their
// own. A call whose adapter is gone by the time it runs is dropped.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/main_thread_queue.h"

namespace ps {

class MainThreadHop {
 public:
  // Copied into the SDK's handlers on the main thread; called on any thread.
  class Handle {
   public:
    void operator()(std::function<void()> call) const {
      if (!queue_) {
        call();  // an adapter that never woke (a bare test object)
        return;
      }
      queue_->Post([alive = alive_, call = std::move(call)] {
        if (alive.lock()) call();
      });
    }

   private:
    friend class MainThreadHop;
    MainThreadQueue* queue_ = nullptr;
    std::weak_ptr<bool> alive_;
  };

  void Attach(MainThreadQueue& queue) { queue_ = &queue; }
  Handle handle() const {
    Handle h;
    h.queue_ = queue_;
    h.alive_ = alive_;
    return h;
  }

 private:
  MainThreadQueue* queue_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ps
