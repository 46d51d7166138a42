// Behaviour attached to a GameObject. The runtime calls the lifecycle hooks
// in a fixed order: Awake (when the object is first active), OnEnable, Start
// (before the first Update), then FixedUpdate / Update / LateUpdate each
// frame, OnDisable and OnDestroy at the end.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/methods.h"

namespace ps {

class GameObject;
class Transform;
class Runtime;
class Routine;
class Collider;
struct Collision;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Runtime& runtime() const;

  // The component's own switch (an image's drawing switch, a script's
  // enabled flag); the object's active flag is separate.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Advances whenever some component is enabled or disabled.
  static std::uint64_t EnabledChanges() { return enabledChanges_.load(std::memory_order_relaxed); }
  bool destroyed() const { return destroyed_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only note that a class has none, so the frame loop
  // stops visiting it for that hook.
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  // The default marks the component as not listening, so the physics skips
  // it on every later step of an overlap.
  virtual void OnTriggerStay(Collider&) { noTriggerStay_ = true; }
  bool hearsTriggerStay() const { return !noTriggerStay_; }
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}

  // The methods this class offers to calls by name; none by default.
  virtual const MethodTable* Methods() const { return nullptr; }
  // Runs the named method when this class has it; false otherwise.
  bool CallMethod(std::string_view name, const MethodArg& arg = {});

  // Routines live as long as this component is active and not destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Calls a method of this component by name after `delay` seconds of game time.
  void Invoke(std::string_view method, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // The first live component of type T on this component's object.
  template <class T>
  T* GetComponent() const;

 private:
  const std::vector<std::unique_ptr<Component>>& Siblings() const;
  friend class Runtime;
  friend class GameObject;
  static inline std::atomic<std::uint64_t> enabledChanges_{0};
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool noFixedUpdate_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool noTriggerStay_ = false;
  std::uint64_t order_ = 0;  // creation order, which the frame loops keep
};

template <class T>
T* Component::GetComponent() const {
  for (const auto& c : Siblings())
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

}  // namespace ps
