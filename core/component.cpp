/*
 * Connects a component to its object and the runtime: switching fires the enable and disable
 * hooks, names are resolved through the class's method table, and routines and delayed calls are
 * handed to the runtime with this component as their owner.
 */
#include "core/component.h"

#include "core/game_object.h"
#include "core/log.h"
#include "core/routine.h"
#include "core/runtime.h"

namespace ps {

const std::vector<std::unique_ptr<Component>>& Component::Siblings() const {
  return gameObject_->components();
}

Transform& Component::transform() const { return gameObject_->transform(); }
Runtime& Component::runtime() const { return gameObject_->runtime(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  enabledChanges_.fetch_add(1, std::memory_order_relaxed);
  // The switch and the counter have changed by now, but hooks run only for a component that is
  // awake, not destroyed and on an active object.
  if (destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
  if (on && !enableCalled_) {
    // Set before the hook, so a SetEnabled(false) inside OnEnable still finds it set and runs
    // OnDisable.
    enableCalled_ = true;
    OnEnable();
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

bool Component::CallMethod(std::string_view name, const MethodArg& arg) {
  const MethodTable* table = Methods();
  if (!table) return false;
  const MethodFn* fn = table->Find(name);
  if (!fn) return false;
  (*fn)(*this, arg);
  return true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A routine needs a live, active owner to run at all.
  if (destroyed_ || !gameObject_->activeInHierarchy()) {
    log::Warn("StartRoutine on inactive object " + gameObject_->name() + " ignored");
    return {};
  }
  return runtime().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) runtime().routines().Stop(handle);
  // Id 0 reads as no routine, so stopping the same handle twice does nothing more.
  handle = {};
}

void Component::StopAllRoutines() { runtime().routines().StopOwnedBy(*this); }

void Component::Invoke(std::string_view method, float delay) {
  runtime().Invoke(*this, method, delay);
}
void Component::CancelInvoke() { runtime().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view method) { runtime().CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const {
  return gameObject_->runtime().IsInvoking(*this, method);
}

}  // namespace ps
