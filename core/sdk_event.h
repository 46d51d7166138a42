// An SDK's event: handlers are added, never replaced, so a handler added
// twice runs twice, as with the SDKs the adapters talk to.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ps {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Raise(Args... args) const {
    // A copy: a handler may destroy the ad that raises the event.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& h : handlers) h(args...);
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace ps
