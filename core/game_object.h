// A named object in a scene: tag, active flag, parent and children, a
// transform, and the components it owns.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/component.h"
#include "core/transform.h"

namespace ps {

class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name, int scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    hierarchyChanges_.fetch_add(1, std::memory_order_relaxed);
  }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // activeSelf is the object's own flag; activeInHierarchy also needs every
  // parent active. Changes take effect at once; Awake/OnEnable/OnDisable
  // run for the affected components immediately.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent, bool keepWorld = false);
  // First descendant (depth first) with that name, or null.
  GameObject* FindChild(std::string_view name) const;
  int scene() const { return scene_; }

  // Advances whenever a FindChild answer anywhere could change: a rename, a
  // reparenting, an object freed. A finder that caches an answer may keep
  // it while this stays put and the found object is not destroyed.
  static std::uint64_t HierarchyChanges() {
    return hierarchyChanges_.load(std::memory_order_relaxed);
  }
  // Advances whenever some object's list of components changes: one
  // attached, destroyed ones taken out, an object freed. Whoever keeps
  // indices into components() may trust them while this stays put.
  static std::uint64_t ComponentChanges() {
    return componentChanges_.load(std::memory_order_relaxed);
  }

  // Advances whenever some object's own flag or parent changes.
  static std::uint64_t ActiveChanges() { return activeChanges_.load(std::memory_order_relaxed); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component of this object that has it.
  // Returns whether any had it.
  bool SendMessage(std::string_view method, const MethodArg& arg = {});

  Runtime& runtime() const { return *runtime_; }

 private:
  friend class Runtime;
  void Attach(std::unique_ptr<Component> c);
  void Activate();  // runs Awake/OnEnable for this subtree where due
  void Deactivate();

  static inline std::atomic<std::uint64_t> hierarchyChanges_{0};
  static inline std::atomic<std::uint64_t> componentChanges_{0};
  // Advances whenever an object's own flag or parent changes; the frame
  // loops ask activeInHierarchy of every component, so each object keeps
  // its last answer while this stays put.
  static inline std::atomic<std::uint64_t> activeChanges_{0};

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  int scene_;
  GameObject* parent_ = nullptr;
  mutable std::uint64_t activeAt_ = ~std::uint64_t{0};  // never a count: no answer kept yet
  mutable bool activeKept_ = false;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{this};
};

}  // namespace ps
