// One day's reward as a tile shows it.
#pragma once

#include <string>

namespace ps {

struct DailyRewardVolume {
  enum class TypeOfAction { give = 0, unlock = 1 };

  std::string prefValue;
  std::string volume;    // the amount as shown, "500"
  int currentNType = 0;  // which reward picture the tile shows
  TypeOfAction rewardAction = TypeOfAction::give;
};

}  // namespace ps
