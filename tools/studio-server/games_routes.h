// The studio's leaderboards and achievements: scores and unlocks the game
// sends, kept in memory for as long as the server runs. An app's boards and
// achievement ids are listed in ROOT/games/APPID.json; anything else, and
// every field out of its bounds, is refused with 400.
//   POST /games/score         appid, leaderboard, player, name, score
//   GET  /games/scores        appid, leaderboard, player, limit (1-100, 10)
//   POST /games/unlock        appid, achievement, player
//   GET  /games/achievements  appid, player
#pragma once

#include <httplib.h>

#include <string>

namespace studio {

// 8 to 64 lowercase hex digits.
bool ValidPlayerId(const std::string& id);
// 1 to 20 of letters, digits, spaces and ".-_", no space at either end.
bool ValidPlayerName(const std::string& name);

void InstallGamesRoutes(httplib::Server& server, const std::string& root);

}  // namespace studio
