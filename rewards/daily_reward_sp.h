// One day tile of the daily reward panel: the day, the amount and the
// picture of the reward kind.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"

namespace ps {

class Animator;
class Image;
class Text;

class DailyRewardSP : public Component {
 public:
  Text* dayTxt = nullptr;
  Text* volumeTxt = nullptr;
  std::vector<Image*> imageType;  // one per reward kind
  Animator* anim = nullptr;
  GameObject* claimedObj = nullptr;
  GameObject* unClaimedObj = nullptr;

  void SetReward(int day, const std::string& volume, int currentNType);
};

}  // namespace ps
