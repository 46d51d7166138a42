// One part of the level controller built on its own: an empty runtime, a
// bare component whose routines the part runs on, and the objects a test
// wires into it, without the level scene.
#pragma once

#include "core/component.h"
#include "core/runtime.h"
#include "tests/support/owner_fixture.h"

namespace ps::testing {

class PartOwner : public Component {};

class PartTest : public OwnerFixture<PartOwner> {
 protected:
  bool Running(RoutineHandle h) { return game.rt().routines().IsRunning(h); }
};

}  // namespace ps::testing
