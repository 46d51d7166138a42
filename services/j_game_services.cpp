#include "services/j_game_services.h"

#include <string>

#include "core/log.h"

namespace ps {

// No game-services back end exists yet and nothing publishes this object,
// so these are never reached; they say so if they ever are.
void JGameServices::SignIn() { log::Warn("game services: sign-in not available"); }
void JGameServices::ShowLeaderBoard() { log::Warn("game services: leaderboard not available"); }
void JGameServices::ShowAchivements() { log::Warn("game services: achievements not available"); }
void JGameServices::SubmitScore(int _score) {
  log::Warn("game services: leaderboard not available, score " + std::to_string(_score));
}
void JGameServices::UnlockAchivements(int Ach_Index) {
  log::Warn("game services: achievements not available, index " + std::to_string(Ach_Index));
}
void JGameServices::SignOut() {}
void JGameServices::ResetAllAchivements() {
  log::Warn("game services: achievements not available");
}
void JGameServices::SetGPlus(float, float) {}
void JGameServices::ShowGPlus() {}
void JGameServices::HideGplus() {}

}  // namespace ps
