/*
 * Fills one reward tile with its day, amount and picture, skipping whatever reference is not set.
 */
#include "rewards/daily_reward_sp.h"

#include "core/game_object.h"
#include "core/ui.h"

namespace ps {

void DailyRewardSP::SetReward(int day, const std::string& volume, int currentNType) {
  if (dayTxt) dayTxt->text = "DAY " + std::to_string(day);
  // An index outside imageType, negative ones included, switches on no picture.
  if (currentNType >= 0 && static_cast<std::size_t>(currentNType) < imageType.size() &&
      imageType[static_cast<std::size_t>(currentNType)])
    imageType[static_cast<std::size_t>(currentNType)]->gameObject().SetActive(true);
  if (volumeTxt) volumeTxt->text = volume;
}

}  // namespace ps
