/*
 * Signs the player in through the game-services SDK and forwards scores, achievements and the
 * SDK's own screens to it. Start tries a silent sign-in and SignIn an interactive one; both report
 * through ProcessAuthentication, which on success loads the achievements just to log how many
 * there are. Only the interactive path calls onSignedIn. Scores and achievements reported while
 * nobody is signed in are dropped, not queued.
 */
#include "services/j_game_services.h"

#include "core/log.h"

namespace ps {

void JGameServices::Awake() { Publish(this); }

// A sign-in this device remembers comes back without asking, so scores
// made in later runs reach the leaderboard; it pays no credit.
void JGameServices::Start() {
  if (!sdk) return;
  sdk->Authenticate(false, [this](bool success) {
    if (success) ProcessAuthentication(true);
  });
}

const MethodTable* JGameServices::Methods() const {
  static const MethodTable table{{"SignIn", Bind<&JGameServices::SignIn>()}};
  return &table;
}

void JGameServices::SignIn() {
  // The first call only sets up the SDK and has Invoke call SignIn again a second later. The flag
  // is set beforehand, so that second call passes this block and asks the player.
  if (!isInitialize) {
    isInitialize = true;
    Initialize();
    Invoke("SignIn", 1);
    return;
  }
  // Taps while the first second runs, or while the player is being asked,
  // would open a second dialog and call the credit back twice.
  if (asking_ || IsInvoking("SignIn")) return;
  if (!sdk) {
    log::Debug("game services: no sign-in service on this device");
    return;
  }
  asking_ = true;
  sdk->Authenticate(true, [this](bool success) {
    // Cleared on failure as well as success, so a player who declined can tap again.
    asking_ = false;
    ProcessAuthentication(success);
    if (success && onSignedIn) onSignedIn();
  });
}

// Also covers a null sdk, so code past this check uses sdk without testing it.
bool JGameServices::IsConnected() const { return sdk && sdk->IsAuthenticated(); }

void JGameServices::Initialize() {
  if (!sdk) return;
  GameServicesClientConfig config;
  config.requestEmail = true;
  config.requestServerAuthCode = true;
  config.forceRefreshToken = false;
  config.requestIdToken = true;
  sdk->Initialize(config);
  sdk->SetDebugLog(true);
  sdk->Activate();
}

void JGameServices::SubmitScore(int _score) {
  if (!IsConnected()) return;
  sdk->ReportScore(_score, leaderboardId, [](bool) {});
}

void JGameServices::UnlockAchivements(int Ach_Index) {
  // Indexes count from 0: 0 to 4 pass, while -1 and 5 return before the array is read.
  if (!IsConnected() || Ach_Index < 0 || Ach_Index >= kAchievements) return;
  const std::string& id = achievementIds[static_cast<std::size_t>(Ach_Index)];
  if (id.empty()) return;
  sdk->ReportProgress(id, 100, [](bool) {});
}

void JGameServices::ShowLeaderBoard() {
  if (sdk) sdk->ShowLeaderboardUI(leaderboardId);
}

void JGameServices::ShowAchivements() {
  if (sdk) sdk->ShowAchievementsUI();
}

void JGameServices::ProcessAuthentication(bool success) {
  if (!success) {
    log::Debug("Failed to authenticate");
    return;
  }
  log::Debug("Authenticated, checking achievements");
  if (sdk)
    sdk->LoadAchievements(
        [this](std::vector<AchievementState> loaded) { ProcessLoadedAchievements(loaded); });
}

void JGameServices::ProcessLoadedAchievements(const std::vector<AchievementState>& achievements) {
  if (achievements.empty())
    log::Debug("Error: no achievements found");
  else
    log::Debug("Got " + std::to_string(achievements.size()) + " achievements");
}

}  // namespace ps
