// A component that writes every lifecycle hook it receives into a shared
// journal ("label.Hook"), so a test can read back the order of a frame even
// after the component is gone. Actions hooked on a name run after logging,
// which lets a test destroy, deactivate or create things mid-frame.
// Declare the journal before the runtime: the runtime's teardown still
// records OnDisable/OnDestroy into it.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/component.h"

namespace ps::coretest {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // Runs `fn` every time the hook named `hook` is called.
  void On(const std::string& hook, std::function<void()> fn) { actions_[hook] = std::move(fn); }

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const std::string& hook) {
    journal_.push_back(label_ + "." + hook);
    auto it = actions_.find(hook);
    if (it == actions_.end()) return;
    auto fn = it->second;  // the action may replace itself
    fn();
  }

  Journal& journal_;
  std::string label_;
  std::map<std::string, std::function<void()>> actions_;
};

inline int Count(const Journal& j, const std::string& entry) {
  return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

// The entries of one label, in order.
inline Journal Of(const Journal& j, const std::string& label) {
  Journal out;
  for (auto& e : j)
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

}  // namespace ps::coretest
