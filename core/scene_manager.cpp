/*
 * Keeps scene builders by name and swaps scenes in two steps: a request only notes the name, and
 * applying it tears down the old scene before the new builder runs.
 */
#include "core/scene_manager.h"

#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"

namespace ps {

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

void SceneManager::Load(const std::string& name) {
  if (!Has(name)) {
    log::Error("no scene named " + name);
    return;
  }
  pending_ = name;
}

void SceneManager::ApplyPending() {
  if (pending_.empty()) return;
  std::string name = std::move(pending_);
  pending_.clear();
  LoadNow(name);
}

void SceneManager::LoadNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    log::Error("no scene named " + name);
    return;
  }
  // SafePoint below applies a pending load too, so a request left here would start a second load
  // inside this one.
  pending_.clear();
  runtime_.DestroyScene(activeId_);
  runtime_.SafePoint();  // the old scene is gone before the new one is built
  // Reloading the same scene also gets a new id.
  ++activeId_;
  active_ = name;
  trace::Emit("scene", {{"name", name}});
  Runtime::BuildScope scope(runtime_);
  it->second(runtime_);
}

}  // namespace ps
