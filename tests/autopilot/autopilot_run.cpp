/*
 * Stores the level choice in the prefs, loads the scene, adds an autopilot with the route and
 * steps the game until that pilot's outcome is decided.
 */
#include "tests/autopilot/autopilot_run.h"

#include "level/game_manager.h"

namespace ps::testing {

AutopilotRun PlayLevel(TestGame& game, int level, int family, int vehicle, autopilot::Route route) {
  game.prefs().SetInt("Level", level);
  game.prefs().SetInt("CarMode", family);
  game.prefs().SetInt("Vehicle", vehicle);
  game.Load("InGame");
  auto& pilot = game.rt().CreateObject("Autopilot").AddComponent<autopilot::Autopilot>();
  pilot.route = std::move(route);
  AutopilotRun run;
  run.levelTime = GameManager::LevelTimeFor(level);
  game.RunUntil([&] { return pilot.outcome().decided(); }, run.levelTime + 60);
  run.outcome = pilot.outcome();
  // Running out of time leaves the outcome undecided; callers get a failure instead.
  if (!run.outcome.decided()) run.outcome = autopilot::Outcome::Failed("still playing");
  return run;
}

}  // namespace ps::testing
