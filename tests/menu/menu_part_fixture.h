// One part of the menu controller built on its own: an empty runtime, a
// bare owner that notes the calls the part schedules on it by name, and
// the objects a test wires into the part, without the menu scene.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "tests/support/owner_fixture.h"

namespace ps::testing {

class MenuPartOwner : public Component {
 public:
  struct Call {
    std::string name;
    double at;
  };
  std::vector<Call> calls;

  const MethodTable* Methods() const override {
    static const MethodTable table{
        {"TweenMenu", Bind<&MenuPartOwner::TweenMenu>()},
        {"TweenSettings", Bind<&MenuPartOwner::TweenSettings>()},
        {"TweenStore", Bind<&MenuPartOwner::TweenStore>()},
        {"TweenLevelSelection", Bind<&MenuPartOwner::TweenLevelSelection>()},
        {"TweenPlayerSelection", Bind<&MenuPartOwner::TweenPlayerSelection>()},
        {"ShowRewardVideo", Bind<&MenuPartOwner::ShowRewardVideo>()},
    };
    return &table;
  }

 private:
  void Note(const char* name) { calls.push_back({name, runtime().clock().time}); }
  void TweenMenu() { Note("TweenMenu"); }
  void TweenSettings() { Note("TweenSettings"); }
  void TweenStore() { Note("TweenStore"); }
  void TweenLevelSelection() { Note("TweenLevelSelection"); }
  void TweenPlayerSelection() { Note("TweenPlayerSelection"); }
  void ShowRewardVideo() { Note("ShowRewardVideo"); }
};

class MenuPartTest : public OwnerFixture<MenuPartOwner> {
 protected:
  // The names the owner was called by so far, in order.
  std::vector<std::string> Called() {
    std::vector<std::string> names;
    for (const auto& c : owner->calls) names.push_back(c.name);
    return names;
  }
};

}  // namespace ps::testing
