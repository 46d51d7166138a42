/*
 * Owns the game objects and drives them frame by frame. Tick advances the clock, takes in finished
 * requests, runs waiting Starts, then fixed steps, Update, routines, invokes, tweens and
 * LateUpdate, and ends in SafePoint. Destroying only sets flags; SafePoint calls the hooks, purges
 * the lists of raw pointers and then frees, so pointers stay valid until then. A woken component
 * passes from woken_ to unstarted_ and, once started, to the three update lists, kept in creation
 * order. Runtimes nest: the newest is current, and its destructor restores the one before.
 */
#include "core/runtime.h"

#include <algorithm>

#include "core/log.h"

namespace ps {
namespace {
Runtime* g_current = nullptr;
// How far behind a type list may be and still catch up at the safe point.
constexpr std::size_t kTypeListCatchUp = 64;
}  // namespace

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  // Tear down as a scene unload would, so OnDestroy hooks clear their
  // published instances before the objects go; no scene loads now.
  tearingDown_ = true;
  scenes_.CancelPending();
  for (auto& o : objects_)
    if (!o->parent_) MarkDestroyed(*o);
  SafePoint();
  // Routine frames go while the objects still exist, since destroying a frame runs the destructors
  // of its locals.
  routines_.Clear();
  objects_.clear();
  if (g_current == this) g_current = previous_;
}

Runtime* Runtime::Current() { return g_current; }

Runtime& Runtime::Get() {
  if (!g_current) {
    log::Error("no runtime is running");
    std::abort();
  }
  return *g_current;
}

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
  // A child joins its parent's scene even when another is active, so one added under an object
  // kept across loads is kept too.
  int scene = parent ? parent->scene_ : scenes_.activeSceneId();
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
  GameObject& o = *objects_.back();
  if (parent) o.SetParent(parent);
  return o;
}

void Runtime::Register(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
}

namespace {

// Adds `more`, sorted, to `list`, keeping it in creation order.
template <class Less>
void MergeInOrder(std::vector<Component*>& list, const std::vector<Component*>& more, Less less) {
  // The added list must not be empty, or middle would be the end iterator and could not be read;
  // both callers return early in that case.
  auto middle = list.insert(list.end(), more.begin(), more.end());
  // Newcomers that all sort after the end need no merge. Adding 5, 9 to 1, 4, 7 does, because 5 is
  // below 7, and gives 1, 4, 5, 7, 9.
  if (middle != list.begin() && less(*middle, *(middle - 1)))
    std::inplace_merge(list.begin(), middle, list.end(), less);
}

}  // namespace

void Runtime::AdmitWoken() {
  if (woken_.empty()) return;
  auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  std::sort(woken_.begin(), woken_.end(), byOrder);
  MergeInOrder(unstarted_, woken_, byOrder);
  woken_.clear();
}

void Runtime::Wake(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    // Set before the call so that a Wake reached from inside Awake does not run it again.
    c.awoken_ = true;
    woken_.push_back(&c);  // the first wake: awoken_ clears only on destruction
    c.Awake();
  }
  // Tested after Awake, which may have disabled, deactivated or destroyed the component.
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy()) {
    c.enableCalled_ = true;
    c.OnEnable();
  }
}

void Runtime::WakeDue() {
  // Indexed because a hook may register components and reallocate the vector; those added are
  // visited in this same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_ || c.gameObject_->destroyed_) continue;
    if ((!c.awoken_ || (c.enabled_ && !c.enableCalled_)) && c.gameObject_->activeInHierarchy())
      Wake(c);
  }
}

void Runtime::Disable(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  routines_.StopOwnedBy(c);
}

void Runtime::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    timedDestroys_.push_back({&object, clock_.time + delay});
    return;
  }
  MarkDestroyed(object);
}

void Runtime::MarkDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  anyDestroyed_ = true;
  for (auto& c : object.components_) c->destroyed_ = true;
  for (GameObject* child : object.children_) MarkDestroyed(*child);
}

void Runtime::Destroy(Component& component) {
  component.destroyed_ = true;
  anyDestroyed_ = true;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  // DestroyScene compares the scene of roots only, so the whole tree has to move out together,
  // from its topmost parent down.
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = 0;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
}

GameObject* Runtime::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::FindAll(std::string_view name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name) out.push_back(o.get());
  return out;
}

void Runtime::DestroyScene(int scene) {
  for (auto& o : objects_)
    if (o->scene_ == scene && !o->parent_) MarkDestroyed(*o);
}

void Runtime::SafePoint() {
  // OnDisable/OnDestroy may destroy more; repeat until nothing new is marked.
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    // Collected first, as a hook may register components and so invalidate a loop over
    // components_.
    std::vector<Component*> dying;
    for (Component* c : components_)
      if (c->destroyed_) dying.push_back(c);
    for (Component* c : dying) {
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy once
        c->OnDestroy();
      }
      // Routines and invokes hold plain pointers to their component, so both must be gone before
      // it is freed.
      routines_.StopOwnedBy(*c);
      CancelInvoke(*c);
    }
    // A hook marked something more, so nothing is freed yet. Components already handled are
    // collected again, but their cleared flags keep the hooks from repeating.
    if (anyDestroyed_) continue;
    // A type list a few components behind (a sound made since its last
    // lookup) catches up before the freed ones go, rather than starting
    // again from the first component at its next lookup.
    for (auto& [type, list] : typeLists_)
      if (components_.size() - list->scanned <= kTypeListCatchUp) list->CatchUp(components_);
    // Taken before the erase, because the scanned counts refer to the old length. Of 1000
    // components, a list at 950 caught up above and is trimmed; one at 900, 100 behind, is
    // cleared.
    const std::size_t registered = components_.size();
    for (auto* list :
         {&components_, &woken_, &unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
      std::erase_if(*list, [](Component* c) { return c->destroyed_; });
    // A type list that had seen every component loses just the freed ones;
    // one behind starts again at its next lookup.
    for (auto& [type, list] : typeLists_) {
      if (list->scanned == registered) {
        list->DropDestroyed();
        list->scanned = components_.size();
      } else {
        list->Clear();
      }
    }
    timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                        [](const TimedDestroy& t) { return t.object->destroyed_; }),
                         timedDestroys_.end());
    // Components destroyed on their own leave their object.
    for (auto& o : objects_) {
      if (o->destroyed_) continue;
      auto& cs = o->components_;
      auto gone = std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; });
      if (gone == cs.end()) continue;
      cs.erase(gone, cs.end());
      GameObject::componentChanges_.fetch_add(1, std::memory_order_relaxed);
    }
    for (auto& o : objects_) {
      if (!o->destroyed_) continue;
      tweens_.Forget(*o);
      // Only a surviving parent needs the child unlinked; a dying one is freed along with its own
      // list.
      if (o->parent_ && !o->parent_->destroyed_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
      }
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
        objects_.end());
  }
  if (tearingDown_)
    scenes_.CancelPending();
  else
    scenes_.ApplyPending();
}

void Runtime::RunStarts() {
  // A Start may wake more components, which start in this pass too.
  bool anyStarted = false;
  do {
    const bool admitted = !woken_.empty();
    AdmitWoken();
    // With no newcomer and no flag changed since the last pass, whoever
    // waited to start still waits.
    const std::pair<std::uint64_t, std::uint64_t> flags{GameObject::ActiveChanges(),
                                                        Component::EnabledChanges()};
    if (!admitted && flags == startsCheckedAt_) break;
    // Recorded before the Starts run, so a flag changed by one of them makes the next pass look
    // again.
    startsCheckedAt_ = flags;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
      Component* c = unstarted_[i];
      if (c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
        c->started_ = true;
        anyStarted = true;
        startedNow_.push_back(c);
        c->Start();
      }
    }
  } while (!woken_.empty());
  if (!anyStarted) return;
  std::erase_if(unstarted_, [](Component* c) { return c->started_; });
  auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  // Several passes can start components out of order: 5 and 9 first, then 3 once a Start has
  // activated it. The merge needs them sorted.
  std::sort(startedNow_.begin(), startedNow_.end(), byOrder);
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    MergeInOrder(*list, startedNow_, byOrder);
  startedNow_.clear();
}

// Calls the hook on started, active components and drops those whose skip flag is set. The flag is
// read again after the call, so a hook that sets it leaves the list at once; erasing waits until
// the loop is over to keep the indexes right.
template <bool Component::*skip>
void Runtime::RunHook(std::vector<Component*>& list, void (Component::*hook)()) {
  bool prune = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c->*skip) {
      prune = true;
    } else if (c->started_ && c->isActiveAndEnabled()) {
      (c->*hook)();
      prune |= c->*skip;
    }
  }
  if (prune) std::erase_if(list, [](Component* c) { return c->*skip; });
}

void Runtime::Invoke(Component& target, std::string_view method, float delay) {
  invokes_.push_back({&target, std::string(method), clock_.time + std::max(0.0f, delay)});
}

void Runtime::CancelInvoke(const Component& target, std::string_view method) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [&](const PendingInvoke& p) {
                                  return p.target == &target &&
                                         (method.empty() || p.method == method);
                                }),
                 invokes_.end());
}

bool Runtime::IsInvoking(const Component& target, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
    return p.target == &target && p.method == method;
  });
}

void Runtime::RunInvokes() {
  // Due calls move to a local list first, since a called method may itself call Invoke; what it
  // adds waits for the next frame. At time 2.0, entries due at 1.9, 1.5 and 2.5 run as 1.5, 1.9,
  // and the last stays.
  std::vector<PendingInvoke> due;
  auto it = std::stable_partition(invokes_.begin(), invokes_.end(),
                                  [&](const PendingInvoke& p) { return p.due > clock_.time; });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(invokes_.end()));
  invokes_.erase(it, invokes_.end());
  std::stable_sort(due.begin(), due.end(),
                   [](const PendingInvoke& a, const PendingInvoke& b) { return a.due < b.due; });
  for (auto& p : due) {
    if (p.target->destroyed_ || !p.target->gameObject_->activeInHierarchy()) continue;
    if (!p.target->CallMethod(p.method))
      log::Warn("Invoke: " + p.target->gameObject_->name() + " has no method " + p.method);
  }
}

void Runtime::RunTimedDestroys() {
  for (std::size_t i = 0; i < timedDestroys_.size();) {
    if (timedDestroys_[i].due <= clock_.time) {
      GameObject* o = timedDestroys_[i].object;
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      MarkDestroyed(*o);
    } else {
      ++i;
    }
  }
}

void Runtime::SetFocus(bool focused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->isActiveAndEnabled() && components_[i]->awoken_)
      components_[i]->OnApplicationFocus(focused);
}

void Runtime::Tick(float realDelta) {
  Clock& c = clock_;
  // Clamped so that a long stall does not advance the game by its full length, nor a negative
  // delta turn the clock back.
  c.unscaledDeltaTime = std::clamp(realDelta, 0.0f, c.maximumDeltaTime);
  c.deltaTime = c.unscaledDeltaTime * c.timeScale;
  c.time += c.deltaTime;
  c.unscaledTime += c.unscaledDeltaTime;
  ++c.frameCount;

  // Answers that came in since the last frame are there for this one's code.
  http_->Poll();
  pictures_->Poll();
  mainThread_.RunPending();
  RunStarts();

  // Time left over carries on to the next frame: with steps of 0.02 and frames of 0.05, the first
  // runs two and keeps 0.01, the second runs three.
  fixedAccumulator_ += c.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= c.fixedDeltaTime && steps < 8) {
    RunHook<&Component::noFixedUpdate_>(fixedUpdaters_, &Component::FixedUpdate);
    if (physics_) physics_->Step(c.fixedDeltaTime);
    fixedAccumulator_ -= c.fixedDeltaTime;
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0;  // too far behind: drop the backlog

  RunHook<&Component::noUpdate_>(updaters_, &Component::Update);
  routines_.ResumeDue(c.time, c.unscaledTime, c.frameCount);
  RunInvokes();
  RunTimedDestroys();
  tweens_.Advance(c.deltaTime);
  // Runs after routines, invokes and tweens, so it sees where they left things this frame.
  RunHook<&Component::noLateUpdate_>(lateUpdaters_, &Component::LateUpdate);
  input_.EndFrame();
  SafePoint();
}

}  // namespace ps
