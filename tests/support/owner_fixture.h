// A controller's part built on its own: an empty runtime, a bare owner
// component of type `Owner` whose routines and delayed calls the part runs
// on, and helpers for the objects a test wires into the part.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/game_object.h"
#include "core/runtime.h"
#include "tests/support/test_game.h"

namespace ps::testing {

template <class Owner>
class OwnerFixture : public ::testing::Test {
 protected:
  OwnerFixture() { owner = &Object("owner").template AddComponent<Owner>(); }

  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    Runtime::BuildScope scope(game.rt());
    return game.rt().CreateObject(name, parent);
  }
  template <class T>
  T& Make(const std::string& name) {
    Runtime::BuildScope scope(game.rt());
    return game.rt().CreateObject(name).template AddComponent<T>();
  }
  double Now() { return game.rt().clock().time; }

  TestGame game;
  Owner* owner = nullptr;
};

}  // namespace ps::testing
