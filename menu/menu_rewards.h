// What the menu's pending reward video is for, and the count of videos
// watched in a row this visit, which the level list's and the showroom's
// unlock chains share: a chain left unfinished counts on in the next one.
#pragma once

#include <string>

namespace ps {

class MenuRewards {
 public:
  std::string rewardFor;  // "Coins", "Level", "Car"; empty when none
  int watchCount = 0;

  // Asks for a video for `kind`; the watched video calls the menu back.
  void Request(const std::string& kind);
  // The next video of a chain, for what is already pending.
  static void RequestAgain();
  // The coin video's pay: 500 coins and the toast; the counter is the menu's.
  static void PayForCoinsVideo();
};

}  // namespace ps
