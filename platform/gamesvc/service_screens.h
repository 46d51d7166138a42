// The game services drawn in the game: the sign-in dialog, the leaderboard
// and the achievements screens, each a backdrop over the whole screen (it
// takes every press) with a panel, built under the services' own canvas.
// Named for scripts: gsSignInDialog (gsPlayerName, gsSignInConfirm,
// gsSignInCancel), gsLeaderboard (gsScoreRowN: gsScoreRankN, gsScoreNameN,
// gsScoreValueN; gsLeaderboardStatus, gsLeaderboardClose), gsAchievements
// (gsAchievementRowN: gsAchievementTitleN, gsAchievementStateN;
// gsAchievementsClose).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/game_services_sdk.h"

namespace ps {
class GameObject;
}

namespace ps::gamesvc {

GameObject& BuildSignInDialog(GameObject& canvas, const std::string& playerName,
                              std::function<void()> confirm, std::function<void()> cancel);

// A list screen saying "LOADING..." until it is filled.
GameObject& BuildLeaderboardScreen(GameObject& canvas, std::function<void()> close);
GameObject& BuildAchievementsScreen(GameObject& canvas, std::function<void()> close);

// `note` says where the rows come from (or why there are none).
void FillLeaderboard(GameObject& screen, const std::vector<LeaderboardScore>& rows,
                     const std::string& note);
void FillAchievements(GameObject& screen, const std::vector<AchievementState>& rows,
                      const std::string& note);

}  // namespace ps::gamesvc
