/*
 * Reads the level controller's panels and countdown into an Outcome and formats an Outcome as one
 * line of text. ReadOutcome tests for completion, then crash, then time out, and the first match
 * wins. With no match the state stays kPlaying.
 */
#include "autopilot/outcome.h"

#include <cstdio>

#include "core/game_object.h"
#include "data/game_data.h"
#include "level/game_manager.h"

namespace ps::autopilot {
namespace {

// Closed panels wait at scale 0 and open by growing.
bool Open(const GameObject* panel) {
  return panel && panel->activeInHierarchy() && panel->transform().localScale().x > 0.01f;
}

}  // namespace

Outcome ReadOutcome(const GameManager& gm, double now) {
  // The completion panel waits open at scale 0; its backdrop shows only on completion.
  if (gm.isPageThere && gm.completion.blackFadeCom && gm.completion.blackFadeCom->activeSelf()) {
    Outcome o;
    o.state = Outcome::State::kCompleted;
    o.seconds = static_cast<float>(now - gm.countdown._startTime);
    o.score = gm.completion.animatedScore;
    o.stars = GameData::starCollected;
    return o;
  }
  if (Open(gm.failure.saveMeCrash) ||
      (Open(gm.failure.levelFailedObj) && gm.failure.failReason == "crash"))
    return Outcome::Failed("crash");
  // The failed panel serves both endings, so the crash test has to come first: with that panel
  // open, any other reason reads as a time out. The countdown counts only once isPageThere is set.
  if ((gm.isPageThere && gm.countdown.currentTime <= 0) || Open(gm.failure.levelFailedObj))
    return Outcome::Failed("time out");
  return {};
}

std::string OutcomeLine(int level, const Outcome& o) {
  std::string head = "level " + std::to_string(level);
  if (o.state == Outcome::State::kFailed) return head + " failed: " + o.reason;
  char t[32];
  // One decimal: 12.34 s prints as 12.3.
  std::snprintf(t, sizeof t, "%.1f", o.seconds);
  if (o.state == Outcome::State::kPlaying) return head + " stopped at " + t + " s, unfinished";
  return head + " completed in " + t + " s, score " + std::to_string(o.score) + ", stars " +
         std::to_string(o.stars);
}

}  // namespace ps::autopilot
