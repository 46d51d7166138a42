/*
 * Keeps prefabs by name in one process-wide map; Load hands out copies, so a later Register or
 * Clear leaves prefabs already loaded unchanged.
 */
#include "core/resources.h"

#include <map>

#include "core/log.h"
#include "core/runtime.h"

namespace ps {

GameObject* Prefab::Instantiate(Runtime& runtime) const {
  if (!builder_) return nullptr;
  GameObject* made = nullptr;
  {
    Runtime::BuildScope scope(runtime);
    made = &builder_(runtime);
  }
  return made;
}

namespace resources {
namespace {
std::map<std::string, Prefab>& registry() {
  static std::map<std::string, Prefab> r;
  return r;
}
}  // namespace

void Register(Prefab prefab) {
  // Copied out before the prefab is moved from; registering a name again replaces its prefab.
  std::string name = prefab.name();
  registry()[name] = std::move(prefab);
}

Prefab Load(const std::string& name) {
  auto it = registry().find(name);
  if (it != registry().end()) return it->second;
  log::ErrorOnce("resource:" + name, "no resource named " + name);
  return {};
}

void Clear() { registry().clear(); }

}  // namespace resources
}  // namespace ps
