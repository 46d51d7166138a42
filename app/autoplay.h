// --autoplay and --bench: the autopilot plays a level through the whole
// game, headless, as a player pressing the on-screen controls would.
#pragma once

#include <iosfwd>

#include "app/options.h"
#include "autopilot/outcome.h"

namespace ps::app {

struct AutoplayRun {
  int exitCode = 0;  // the session's; 0 when it ran
  autopilot::Outcome outcome;
  double simSeconds = 0;   // unscaled game time the run covered
  double wallSeconds = 0;  // what it took on this machine
  // Of that, the physics steps, and Bullet's own stepping within them.
  double physicsSeconds = 0, bulletSeconds = 0, handlerSeconds = 0;
  // From the frame the level started to the last: game time and wall time.
  double frameSimSeconds = 0, frameWallSeconds = 0;
  // The same level's world and drive stepped again in bare Bullet, after
  // the run (with replayBullet).
  double bareBulletSeconds = 0;
};

// Plays --level with --family/--vehicle (1 when not given) on the route from
// the level's file; a fresh store in a temporary folder unless --prefs.
// With replayBullet, the run is also replayed in bare Bullet.
AutoplayRun PlayWithAutopilot(Options options, std::ostream& out, std::ostream& err,
                              bool replayBullet = false);

// Prints "level N completed in T s, score S, stars X" or "level N failed:
// REASON"; exit 0 when completed, 1 otherwise (or the session's own code).
int RunAutoplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace ps::app
