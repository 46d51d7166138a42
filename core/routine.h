// Timed sequences as C++20 coroutines. A routine is started by its owning
// component, runs at once up to its first wait, and is resumed by the
// runtime once per frame (after Update) when its wait is over. It ends with
// its owner (destroyed, or its object deactivated; a disabled component's
// routines go on), or when stopped by its handle.
//
//   Routine GameManager::LoadMenu() {
//     loadingPanel->SetActive(true);
//     co_await WaitSeconds(0.65f);   // game time, frozen while paused
//     SceneManager::Load("Menu");
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/component.h"
#include "core/http.h"

namespace ps {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind {
    kNextFrame,
    kGameTime,
    kRealTime,
    kPredicate,
    kChild,
    kRequest
  } kind = Kind::kNextFrame;
  double until = 0;         // clock value for the timed kinds
  std::uint64_t frame = 0;  // frame the wait began, for kNextFrame
  std::function<bool()> predicate;
  std::uint64_t child = 0;  // routine id, for kChild
  HttpRequestPtr request;   // for kRequest
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await SubRoutine()` runs the sub-routine, owned by the same
  // component, and goes on when it has finished.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  std::uint64_t childId = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

// Awaitables. Each returns an object to co_await.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
WaitAwaiter NextFrame();
WaitAwaiter WaitSeconds(float gameSeconds);
WaitAwaiter WaitRealSeconds(float realSeconds);
// A predicate that owns something (a shared_ptr or a string copied into
// its captures) must not be made inside the co_await: GCC 12 destroys such
// a lambda once too often when the routine is stopped while it waits.
// Capture by reference what the routine's frame holds, or make the
// awaiter first: `auto w = WaitUntil(...); co_await std::move(w);`.
WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Waits for the request to end (answered or failed); one already over, or
// none, does not wait. The client is polled before routines are resumed,
// so the routine goes on in the frame the request ended.
struct RequestAwaiter {
  HttpRequestPtr request;
  bool await_ready() const noexcept { return !request || request->done(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
RequestAwaiter WaitForRequest(HttpRequestPtr request);

// The runtime's list of running routines.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t running() const;

  // Resumes every routine whose wait is over; called once per frame.
  void ResumeDue(double gameTime, double realTime, std::uint64_t frame);
  void Clear();

 private:
  friend struct Routine::ChildAwaiter;
  struct Entry {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  std::uint64_t Add(Component* owner, Routine::Handle h);
  void Step(Entry& e);
  bool IsDue(const Entry& e) const;
  Entry* FindEntry(std::uint64_t id);
  const Entry* FindEntry(std::uint64_t id) const;
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  double gameTime_ = 0, realTime_ = 0;
  std::uint64_t frame_ = 0;
  int depth_ = 0;  // >0 while resuming; finished entries are swept after
};

}  // namespace ps
