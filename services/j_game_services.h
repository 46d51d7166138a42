// Sign-in, leaderboard and achievements. Only the operations the scenes
// already call are here; the service itself arrives with the game services.
#pragma once

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JGameServices : public Component, public Published<JGameServices> {
 public:
  void SignIn();
  void SignOut();
  void ResetAllAchivements();
  void SetGPlus(float x, float y);
  bool IsConnected() const { return false; }
  void ShowLeaderBoard();
  void ShowAchivements();
  void SubmitScore(int _score);
  void UnlockAchivements(int Ach_Index);
  void ShowGPlus();
  void HideGplus();
};

}  // namespace ps
