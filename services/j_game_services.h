// Sign-in, the leaderboard and the five achievements, on the game-services
// SDK the hub hands it. Scenes reach it through the facade; it publishes
// itself when the ad controller first activates its object.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/game_services_sdk.h"
#include "core/published.h"

namespace ps {

class JGameServices : public Component, public Published<JGameServices> {
 public:
  static constexpr int kAchievements = 5;

  // Wired by the hub.
  GameServicesSdk* sdk = nullptr;  // none: nobody can sign in
  std::string leaderboardId;
  std::array<std::string, kAchievements> achievementIds;
  // A player signed in by asking: the facade's sign-in credit and callbacks.
  std::function<void()> onSignedIn;

  bool isInitialize = false;

  void Awake() override;
  void Start() override;
  const MethodTable* Methods() const override;

  void SignIn();
  bool IsConnected() const;
  void Initialize();
  void SubmitScore(int _score);
  void UnlockAchivements(int Ach_Index);
  void ShowLeaderBoard();
  void ShowAchivements();
  void ProcessAuthentication(bool success);
  void ProcessLoadedAchievements(const std::vector<AchievementState>& achievements);

  void SignOut() {}
  void ResetAllAchivements() {}
  void SignInInteractivity() {}
  void SetGPlus(float, float) {}
  void ShowGPlus() {}
  void HideGplus() {}

 private:
  bool asking_ = false;  // an interactive authentication is under way
};

}  // namespace ps
