// The game-services SDK as JGameServices uses it: configure and activate
// the client, authenticate the player (asking, or only from a sign-in
// remembered on this device), report scores and achievement progress, load
// them back, and open the leaderboard and achievements screens. Every
// completion is called on the main thread, possibly before the call returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ps {

struct GameServicesClientConfig {
  bool requestEmail = false;
  bool requestServerAuthCode = false;
  bool forceRefreshToken = false;
  bool requestIdToken = false;
};

struct LeaderboardScore {
  int rank = 0;  // 1 for the best
  std::string playerName;
  long long score = 0;
  bool isLocalPlayer = false;
};

struct AchievementState {
  std::string id;
  std::string title;
  bool unlocked = false;
};

class GameServicesSdk {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~GameServicesSdk() = default;
  virtual void Initialize(const GameServicesClientConfig& config) = 0;
  virtual void SetDebugLog(bool on) = 0;
  virtual void Activate() = 0;  // the active social platform from now on

  // Interactive: the player is asked (or nothing is asked when already
  // signed in). Silent: succeeds only from a remembered sign-in.
  virtual void Authenticate(bool interactive, Done done) = 0;
  virtual bool IsAuthenticated() const = 0;

  virtual void ReportScore(long long score, const std::string& leaderboardId, Done done) = 0;
  virtual void LoadScores(const std::string& leaderboardId,
                          std::function<void(std::vector<LeaderboardScore>)> done) = 0;
  // progress 100 unlocks.
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
  virtual void ResetAchievements(Done done) = 0;
  virtual void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) = 0;

  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  virtual void ShowAchievementsUI() = 0;
};

}  // namespace ps
