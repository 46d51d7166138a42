// Named templates ("prefabs"): a builder function under a name. Loading by
// name and instantiating builds a fresh object tree, wakes it, and hands it
// to the caller. Vehicle templates and sound objects are made this way.
#pragma once

#include <functional>
#include <string>

namespace ps {

class GameObject;
class Runtime;

class Prefab {
 public:
  using Builder = std::function<GameObject&(Runtime&)>;
  Prefab() = default;
  Prefab(std::string name, Builder builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(builder_); }
  // Builds the tree; its components wake once it is complete.
  GameObject* Instantiate(Runtime& runtime) const;

 private:
  std::string name_;
  Builder builder_;
};

namespace resources {
void Register(Prefab prefab);
// The named template, or an empty one (logged once) when none has that name.
Prefab Load(const std::string& name);
void Clear();
}  // namespace resources

}  // namespace ps
