// The studio server's leaderboard and achievements endpoints as the game
// calls them (base: the gameServicesUrl setting), and the readers of their
// answers, which take nothing on trust.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_services_sdk.h"
#include "core/http.h"

namespace ps::gamesvc {

inline constexpr HttpLimits kStudioLimits{5, 32 * 1024};
inline constexpr int kTopScores = 10;

struct StudioGames {
  std::string base;  // e.g. http://127.0.0.1:47810/games; empty: no server
  std::string appId;

  HttpRequestPtr SubmitScore(Http& http, const std::string& board, const std::string& player,
                             const std::string& name, long long score) const;
  HttpRequestPtr TopScores(Http& http, const std::string& board, const std::string& player) const;
  HttpRequestPtr Unlock(Http& http, const std::string& id, const std::string& player) const;
  HttpRequestPtr Achievements(Http& http, const std::string& player) const;
};

// {"scores":[{"rank":1,"name":"..","score":N,"you":bool}, ...]}; nothing
// when the answer is not that.
std::optional<std::vector<LeaderboardScore>> ReadTopScores(const std::string& body);
// {"unlocked":["id", ...]}
std::optional<std::vector<std::string>> ReadUnlocked(const std::string& body);

std::string UrlEncode(const std::string& text);

}  // namespace ps::gamesvc
