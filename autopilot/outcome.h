// How a level run ended, read off the level controller as a player reads
// the screen: the completion panel, the crash or time-out panels.
#pragma once

#include <string>

namespace ps {
class GameManager;
}

namespace ps::autopilot {

struct Outcome {
  enum class State { kPlaying, kCompleted, kFailed };
  State state = State::kPlaying;
  std::string reason;  // when failed: "time out", "crash", "stuck for 20 s", "no route"
  float seconds = 0;   // from the level's start to the completion panel; when still
                       // playing, the time the run was stopped at
  int score = 0;
  int stars = 0;

  bool decided() const { return state != State::kPlaying; }
  static Outcome Failed(std::string why) {
    Outcome o;
    o.state = State::kFailed;
    o.reason = std::move(why);
    return o;
  }
  // The run ended before the level did: neither won nor lost.
  static Outcome Stopped(float at) {
    Outcome o;
    o.seconds = at;
    return o;
  }
};

// `now` is the game clock's time.
Outcome ReadOutcome(const GameManager& gm, double now);
// "level N completed in T s, score S, stars X", "level N failed: REASON" or,
// for a run stopped before the level ended, "level N stopped at T s, unfinished".
std::string OutcomeLine(int level, const Outcome& outcome);

}  // namespace ps::autopilot
