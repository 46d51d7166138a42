// Plays one level headless through the real level scene with the autopilot
// pressing the controls, as the certifier and the end-to-end tests need.
#pragma once

#include "autopilot/autopilot.h"
#include "tests/support/test_game.h"

namespace ps::testing {

struct AutopilotRun {
  autopilot::Outcome outcome;
  float levelTime = 0;  // seconds the level allows
};

// Runs until the autopilot has an outcome or the level's time and a minute more have passed.
AutopilotRun PlayLevel(TestGame& game, int level, int family, int vehicle, autopilot::Route route);

}  // namespace ps::testing
