// Scenes by name. A scene is a builder that assembles its object tree;
// Load() takes effect at the end of the frame: every object of the old scene
// is destroyed except those marked to survive scene loads, then the new
// scene is built and woken.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ps {

class Runtime;

class SceneManager {
 public:
  using Builder = std::function<void(Runtime&)>;

  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}
  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return builders_.count(name) > 0; }
  // Every registered scene's name, in alphabetical order.
  std::vector<std::string> Names() const;

  // Deferred to the end of the frame; the last request in a frame wins.
  void Load(const std::string& name);
  // Loads at once; for start-up and tests, never from inside a frame.
  void LoadNow(const std::string& name);
  const std::string& activeScene() const { return active_; }
  int activeSceneId() const { return activeId_; }
  bool pending() const { return !pending_.empty(); }

  // Called by the runtime at the frame's safe point.
  void ApplyPending();
  void CancelPending() { pending_.clear(); }

 private:
  Runtime& runtime_;
  std::map<std::string, Builder> builders_;
  std::string active_;
  std::string pending_;
  int activeId_ = 1;
};

}  // namespace ps
