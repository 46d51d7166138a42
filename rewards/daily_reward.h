// The daily reward panel of the menu: opens by itself when its timer (a
// SubTimer on the same object) says the claim is due, highlights the
// current day of a four-day cycle and pays that day's coins on a claim.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/routine.h"

namespace ps {

class Button;

class DailyReward : public Component {
 public:
  // --- scene references
  GameObject* panel = nullptr;
  std::vector<Button*> claimButton;      // by day number; entry 0 is never a day
  std::vector<GameObject*> todaySymbol;  // by day number, as claimButton
  std::string messageToVisit = "Visit daily to claim your daily rewards ";

  bool isGain = false;  // a reward is waiting to be claimed

  const MethodTable* Methods() const override;

  static int GetDay();
  static void SetDay(int day);

  void GainSomethingByTime();
  void OnClaimReward(int coins);
  void ClaimedNow();
  void AnimateToUP();
  void SetDailyRewardPanel();
  void LoadRewardPanel();
  void UnLoadRewardPanel();

 private:
  Routine ClaimAfterASecond();

  bool isClaimed = false;
  bool isLoadedPanel = false;
  bool isPaid_ = false;  // the coins of this object's one claim have been added
};

}  // namespace ps
