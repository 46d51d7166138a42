// The bonuses between a won level and the menu: the minutes-reward claim
// (coins, or more coins for a video) and the three lucky boxes, of which
// one loses. Leaving for the menu is the controller's matter.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/component.h"
#include "core/object_ref.h"
#include "core/routine.h"

namespace ps {

class GameObject;
class Text;

class LevelBonus {
 public:
  explicit LevelBonus(Component& owner) : owner_(owner) {}

  GameObject* minutesRewards = nullptr;
  GameObject* coinsAnimationPack = nullptr;
  std::array<GameObject*, 4> luckyBoxes{};  // 1..3; each one's parent is its holder
  std::array<ObjectRef, 4> exploder;        // 1..3; an opened box removes itself
  std::array<Text*, 4> rewardNo{};          // prize label per reward number; 3 loses
  int luckyNo = 0;                          // the box tapped; 0 until one is
  GameObject* middlePos = nullptr;
  std::vector<GameObject*> luckyBtns;
  std::vector<GameObject*> unluckyBtns;
  Text* textForBetterThenNExtTime = nullptr;
  GameObject* titeLuckyPanel = nullptr;
  GameObject* bottomTextLuckyPanel = nullptr;
  bool minutesRewardPaid = false;  // one payout per panel, however often it is tapped
  // Run when the coins of a claim have been shown.
  std::function<void()> onClaimed;

  void OpenMinutesRewards();
  // False when this panel has paid already.
  bool OnClaim10Min();
  bool XCoinsClaim();
  Routine AnimateCoins();
  void SwipeTheLuckyBoxes();
  void ShowRewards(int currentNo);
  Routine ShowLuckyReward();
  void OnLucky();
  void OnUnlucky();
  void DisableLuckButtons();

 private:
  Component& owner_;
};

}  // namespace ps
