// One part of the level controller built on its own: an empty runtime, a
// bare component whose routines the part runs on, and the objects a test
// wires into it, without the level scene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/component.h"
#include "core/game_object.h"
#include "core/runtime.h"
#include "tests/support/test_game.h"

namespace ps::testing {

class PartOwner : public Component {};

class PartTest : public ::testing::Test {
 protected:
  PartTest() { owner = &Object("owner").AddComponent<PartOwner>(); }

  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    Runtime::BuildScope scope(game.rt());
    return game.rt().CreateObject(name, parent);
  }
  template <class T>
  T& Make(const std::string& name) {
    Runtime::BuildScope scope(game.rt());
    return game.rt().CreateObject(name).AddComponent<T>();
  }
  double Now() { return game.rt().clock().time; }
  bool Running(RoutineHandle h) { return game.rt().routines().IsRunning(h); }

  TestGame game;
  PartOwner* owner = nullptr;
};

}  // namespace ps::testing
