// The driving tips the loading pages of the menu and the level show.
#pragma once

#include <array>
#include <string>

namespace ps {

inline std::array<std::string, 8> LoadingTips() {
  return {
      "Always choose fastest vehicles to complete on time",
      "Use of Seat Belt Safety Restraint Saves Lives",
      "Wearing your seat belt is legally required and for good reason",
      "Wear Your Seat Belt While Driving",
      "Upgrade your  vehicle for better performance ",
      "Rate if you like the game, Rating will help improve the game ",
      "Follow us on facebook to get new free games",
      "Subscribe to our channel for tip and trick for game play",
  };
}

}  // namespace ps
