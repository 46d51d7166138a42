/*
 * Keeps the object tree and the components on it, and turns changes of the active flag into wake
 * and disable calls through the runtime. An object is active only when it and all its ancestors
 * are switched on, so a change at one object walks down its subtree. Counters advance on changes
 * to activity, hierarchy and components, and activeInHierarchy relies on the first to know when
 * its kept answer is stale.
 */
#include "core/game_object.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/trace.h"

namespace ps {

GameObject::GameObject(Runtime& runtime, std::string name, int scene)
    : runtime_(&runtime), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  hierarchyChanges_.fetch_add(1, std::memory_order_relaxed);
  componentChanges_.fetch_add(1, std::memory_order_relaxed);
}

bool GameObject::activeInHierarchy() const {
  const std::uint64_t at = activeChanges_.load(std::memory_order_relaxed);
  if (activeAt_ == at) return activeKept_;
  activeKept_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
  activeAt_ = at;
  return activeKept_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes; under an inactive parent both readings are false and no hook
  // runs.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  activeChanges_.fetch_add(1, std::memory_order_relaxed);
  bool now = activeInHierarchy();
  if (!runtime_->building() && !name_.empty())
    trace::Emit("active", {{"name", name_}, {"value", active}});
  if (destroyed_) return;
  if (!was && now) Activate();
  if (was && !now) Deactivate();
}

void GameObject::Activate() {
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Checked at each step, as a hook just run may have switched this object off.
    if (c.destroyed_ || !activeInHierarchy()) continue;
    if (!c.awoken_ && runtime_->building()) continue;  // woken when the build closes
    runtime_->Wake(c);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i];
    if (child->activeSelf_ && !child->destroyed_ && activeInHierarchy()) child->Activate();
  }
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < components_.size(); ++i) runtime_->Disable(*components_[i]);
  // A child switched off itself was inactive already, so its subtree is passed over.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->Deactivate();
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // Taken while the old parent still counts; after the relink the pose would be worked out from
  // the new one.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  activeChanges_.fetch_add(1, std::memory_order_relaxed);
  if (parent_) {
    parent_->children_.push_back(this);
    scene_ = parent_->scene_;
  }
  hierarchyChanges_.fetch_add(1, std::memory_order_relaxed);
  transform_.Touch();  // the world pose hangs on a new chain
  if (keepWorld) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_) {
    if (child->destroyed_) continue;
    if (child->name_ == name) return child;
    // Depth first: a child's whole subtree is searched before its next sibling.
    if (GameObject* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
  bool any = false;
  // No short circuit: each live component gets the call even after one has answered.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) any |= components_[i]->CallMethod(method, arg);
  return any;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Set first, because Wake can run hooks that use the owner.
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  componentChanges_.fetch_add(1, std::memory_order_relaxed);
  runtime_->Register(raw);
  if (!runtime_->building() && !destroyed_ && activeInHierarchy()) runtime_->Wake(*raw);
}

}  // namespace ps
