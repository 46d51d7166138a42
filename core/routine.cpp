/*
 * Steps coroutines and decides when each may go on. A co_await leaves a RoutineWait in the
 * suspended routine's promise; once per frame ResumeDue takes over the clock values, tests the
 * waits with IsDue and resumes the due ones through Step. Start and an awaited sub-routine take
 * the raw handle with Release, so the scheduler owns the frame from then on, and step it at once
 * up to its first wait. Ending or stopping only marks an entry; Sweep destroys the frames later,
 * when depth_ is back at 0.
 */
#include "core/routine.h"

#include <algorithm>
#include <exception>

#include "core/game_object.h"
#include "core/log.h"
#include "core/runtime.h"

namespace ps {

// Rethrows to learn the type. The exception ends here: the coroutine goes on to its final suspend,
// Step marks it stopped, and a parent awaiting it continues as after a normal finish.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::Error("routine ended by an unknown exception");
  }
}

namespace {
WaitAwaiter MakeWait(RoutineWait::Kind kind, double until) {
  RoutineWait w;
  w.kind = kind;
  w.until = until;
  return WaitAwaiter{std::move(w)};
}
}  // namespace

WaitAwaiter NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::kNextFrame;
  // Awaited during frame 10, this is due from frame 11, so ResumeDue later in frame 10 does not
  // resume it.
  w.frame = Runtime::Get().clock().frameCount;
  return WaitAwaiter{std::move(w)};
}

// The deadline is fixed by this call, not by the co_await: at time 12.0, waiting 0.5 stores 12.5.
WaitAwaiter WaitSeconds(float s) {
  return MakeWait(RoutineWait::Kind::kGameTime, Runtime::Get().clock().time + s);
}

WaitAwaiter WaitRealSeconds(float s) {
  return MakeWait(RoutineWait::Kind::kRealTime, Runtime::Get().clock().unscaledTime + s);
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::kPredicate;
  w.predicate = std::move(predicate);
  return WaitAwaiter{std::move(w)};
}

void RequestAwaiter::await_suspend(Routine::Handle h) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::kRequest;
  w.request = request;
  h.promise().wait = std::move(w);
}

RequestAwaiter WaitForRequest(HttpRequestPtr request) { return RequestAwaiter{std::move(request)}; }

// Returning false resumes the parent immediately; true leaves it suspended until IsDue finds the
// child stopped.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler& s = Runtime::Get().routines();
  Component* owner = nullptr;
  for (auto& e : s.entries_)
    if (e->handle == parent) owner = e->owner;
  if (!owner) return false;  // not a scheduled routine: run nothing, go on
  Handle h = child.Release();
  if (!h) return false;  // an empty routine: nothing to wait for
  childId = s.Add(owner, h);
  s.Step(*s.FindEntry(childId));
  // The parent is itself inside Step, so depth_ is above 0 and a finished child is marked but not
  // yet swept.
  const auto* entry = s.FindEntry(childId);
  if (!entry || entry->stopped) return false;  // finished at once
  RoutineWait w;
  w.kind = RoutineWait::Kind::kChild;
  w.child = childId;
  parent.promise().wait = std::move(w);
  return true;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

std::uint64_t RoutineScheduler::Add(Component* owner, Routine::Handle h) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  e->handle = h;
  entries_.push_back(std::move(e));
  return entries_.back()->id;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint64_t id = Add(&owner, h);
  Step(*FindEntry(id));
  Sweep();
  return RoutineHandle{id};
}

void RoutineScheduler::Step(Entry& e) {
  if (e.stopped || !e.handle || e.handle.done()) return;
  // Entries are held by pointer and only swept at depth 0, so `e` stays
  // valid while the routine runs and starts others.
  Routine::Handle h = e.handle;
  e.running = true;
  ++depth_;
  h.resume();
  --depth_;
  e.running = false;
  // The final suspend keeps a finished frame alive, so done() can be read here and Sweep has to
  // destroy it.
  if (h.done()) e.stopped = true;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool RoutineScheduler::IsDue(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::kNextFrame:
      return frame_ > w.frame;
    case RoutineWait::Kind::kGameTime:
      // The small margin keeps rounding in the summed clock from costing one more frame.
      return gameTime_ + 1e-9 >= w.until;
    case RoutineWait::Kind::kRealTime:
      return realTime_ + 1e-9 >= w.until;
    case RoutineWait::Kind::kPredicate:
      return !w.predicate || w.predicate();
    case RoutineWait::Kind::kChild: {
      const Entry* child = FindEntry(w.child);
      // A child no longer in the list was swept, which also means it ended.
      return !child || child->stopped;
    }
    case RoutineWait::Kind::kRequest:
      return !w.request || w.request->done();
  }
  return true;
}

void RoutineScheduler::ResumeDue(double gameTime, double realTime, std::uint64_t frame) {
  gameTime_ = gameTime;
  realTime_ = realTime;
  frame_ = frame;
  // Held above 0 for the whole loop so that a Start or Stop made by a routine cannot erase entries
  // under it.
  ++depth_;
  // Routines started while resuming wait for the next frame.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped || e->running) continue;
    if (e->owner->destroyed() || !e->owner->gameObject().activeInHierarchy()) {
      e->stopped = true;
      continue;
    }
    if (IsDue(*e)) Step(*e);
  }
  --depth_;
  Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // A routine awaiting a sub-routine takes it along, and that one its own.
  for (Entry* e = FindEntry(handle.id); e && !e->stopped;) {
    e->stopped = true;
    const RoutineWait& w = e->handle.promise().wait;
    e = w.kind == RoutineWait::Kind::kChild ? FindEntry(w.child) : nullptr;
  }
  Sweep();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
  bool any = false;
  for (auto& e : entries_)
    if (e->owner == &owner && !e->stopped) e->stopped = any = true;
  if (any) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = FindEntry(handle.id);
  return e && !e->stopped;
}

std::size_t RoutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Sweep() {
  if (depth_ > 0) return;  // a routine is on the stack; its frame must not go now
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](auto& e) {
    if (!e->stopped || e->running) return false;
    if (e->handle) e->handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

// Ignores depth_ and destroys the frames outright, so it must not be called from within a routine.
void RoutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  entries_.clear();
}

}  // namespace ps
