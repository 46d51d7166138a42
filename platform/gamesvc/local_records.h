// The leaderboard and the achievements as this computer keeps them, in the
// progress store: each name's best score per leaderboard, and the unlocked
// achievement ids. What the store holds that cannot be read counts as
// empty (logged once) and is written over.
#pragma once

#include <string>
#include <vector>

#include "core/game_services_sdk.h"
#include "core/prefs.h"

namespace ps::gamesvc {

inline constexpr std::size_t kMaxLocalNames = 100;  // per leaderboard; the lowest go
inline constexpr std::size_t kMaxLocalBoards = 8;
inline constexpr std::size_t kMaxLocalAchievements = 64;

class LocalRecords {
 public:
  explicit LocalRecords(Prefs& prefs) : prefs_(prefs) {}

  // Keeps `score` when it beats that name's best.
  void AddScore(const std::string& board, const std::string& name, long long score);
  // Best first, ranks 1, 2, ... (equal scores share none: the older first).
  std::vector<LeaderboardScore> TopScores(const std::string& board, const std::string& player,
                                          std::size_t limit) const;
  void Unlock(const std::string& id);
  bool Unlocked(const std::string& id) const;
  void ResetAchievements();

 private:
  Prefs& prefs_;
};

}  // namespace ps::gamesvc
