// The game services on the desktop. Signing in asks the player in a dialog
// drawn in the game (the name comes from the computer's user name) and is
// remembered in the progress store, so later runs sign in silently. Scores
// and unlocked achievements are kept on this computer and, when the studio
// server is configured, sent to it; its lists are shown while it answers,
// this computer's otherwise. The leaderboard and achievements screens are
// drawn in the game too (platform/gamesvc/service_screens.h names them).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_services_sdk.h"
#include "core/object_ref.h"

namespace ps {

class Runtime;
class HttpRequest;

struct DesktopGameServicesSettings {
  std::string serverUrl;  // the studio's gameServicesUrl; empty: this computer only
  std::string appId;
  struct Achievement {
    std::string id, title;
  };
  std::vector<Achievement> achievements;  // by index
  std::string playerName;                 // offered in the dialog; empty: the user name
};

class DesktopGameServices final : public GameServicesSdk {
 public:
  DesktopGameServices(Runtime& runtime, DesktopGameServicesSettings settings);
  ~DesktopGameServices() override;

  void Initialize(const GameServicesClientConfig& config) override;
  void SetDebugLog(bool on) override { debugLog_ = on; }
  void Activate() override { active_ = true; }
  void Authenticate(bool interactive, Done done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportScore(long long score, const std::string& leaderboardId, Done done) override;
  void LoadScores(const std::string& leaderboardId,
                  std::function<void(std::vector<LeaderboardScore>)> done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ResetAchievements(Done done) override;
  void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void ShowAchievementsUI() override;

  const std::string& playerName() const { return playerName_; }

 private:
  // The services' own canvas, kept across scene loads and made when first needed.
  GameObject& Canvas();
  void Await(std::shared_ptr<const HttpRequest> request,
             std::function<void(const HttpRequest&)> then);
  bool ServerConfigured() const { return !settings_.serverUrl.empty(); }
  void ServerUnreachable(const HttpRequest& request);
  void CloseScreen();
  void Confirm(Done done);
  void Cancel(Done done);

  Runtime& rt_;
  DesktopGameServicesSettings settings_;
  std::string defaultName_;
  bool debugLog_ = false, active_ = false, authenticated_ = false;
  std::string playerName_, playerId_;
  ObjectRef canvas_, dialog_, screen_;
  bool warnedOffline_ = false;
};

}  // namespace ps
