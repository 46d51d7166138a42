/*
 * Keeps the best scores and the unlocked ids as JSON text under two preference keys. No parsed
 * copy is held between calls: each change reads the stored value, edits it and writes it back
 * whole. Scores form an object from board to pairs, such as {"main": [["A", 900], ["B", 750]]},
 * and unlocks form an array of ids. A value that cannot be read counts as empty, and the next
 * write replaces it.
 */
#include "platform/gamesvc/local_records.h"

#include <algorithm>

#include "core/json_read.h"
#include "core/log.h"

namespace ps::gamesvc {
namespace {

constexpr const char* kScoresKey = "GameServicesScores";
constexpr const char* kAchievementsKey = "GameServicesAchievements";

// The stored value as JSON of the expected kind; anything else is empty.
nlohmann::json Read(const Prefs& prefs, const char* key, bool wantArray) {
  const std::string text = prefs.GetString(key);
  if (text.empty()) return wantArray ? nlohmann::json::array() : nlohmann::json::object();
  json_read::Parsed parsed = json_read::Parse(text);
  if (parsed.ok() && (wantArray ? parsed.value.is_array() : parsed.value.is_object()))
    return std::move(parsed.value);
  log::ErrorOnce(std::string("gamesvc.") + key,
                 std::string("game services: ") + key + " cannot be read; starting afresh");
  return wantArray ? nlohmann::json::array() : nlohmann::json::object();
}

struct Row {
  std::string name;
  long long score;
  std::size_t order;  // the store's own order, for ties
};

std::vector<Row> Rows(const nlohmann::json& board) {
  std::vector<Row> rows;
  if (!board.is_array()) return rows;
  for (const auto& e : board) {
    // A malformed entry is passed over by itself, so the other rows of the board survive.
    if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_number_integer()) continue;
    rows.push_back({e[0].get<std::string>(), e[1].get<long long>(), rows.size()});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.score > b.score; });
  return rows;
}

}  // namespace

void LocalRecords::AddScore(const std::string& board, const std::string& name, long long score) {
  nlohmann::json all = Read(prefs_, kScoresKey, false);
  // At the limit a new board is refused, while boards already stored still take scores.
  if (!all.contains(board) && all.size() >= kMaxLocalBoards) return;
  std::vector<Row> rows = Rows(all.value(board, nlohmann::json::array()));
  // Each name has one row holding its best: after 900, a score of 900 or 800 returns without
  // writing, and 950 replaces it.
  auto mine = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
  if (mine != rows.end()) {
    if (score <= mine->score) return;
    mine->score = score;
  } else {
    rows.push_back({name, score, rows.size()});
  }
  // Sorting must come before the cut, so that the lowest rows are the ones dropped, which may
  // include the new one. The stable sort places a newcomer below rows with an equal score.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.score > b.score; });
  if (rows.size() > kMaxLocalNames) rows.resize(kMaxLocalNames);
  nlohmann::json out = nlohmann::json::array();
  for (const Row& r : rows) out.push_back({r.name, r.score});
  all[board] = std::move(out);
  prefs_.SetString(kScoresKey, all.dump());
}

std::vector<LeaderboardScore> LocalRecords::TopScores(const std::string& board,
                                                      const std::string& player,
                                                      std::size_t limit) const {
  const nlohmann::json all = Read(prefs_, kScoresKey, false);
  std::vector<LeaderboardScore> out;
  for (const Row& r : Rows(all.value(board, nlohmann::json::array()))) {
    if (out.size() >= limit) break;
    // The rank is the position in the list, so equal scores still get different ranks: 900, 900,
    // 750 become 1, 2, 3.
    out.push_back({static_cast<int>(out.size()) + 1, r.name, r.score, r.name == player});
  }
  return out;
}

void LocalRecords::Unlock(const std::string& id) {
  nlohmann::json ids = Read(prefs_, kAchievementsKey, true);
  // Unlocking twice leaves one entry and writes nothing, even when the list is full.
  for (const auto& e : ids)
    if (e == id) return;
  if (ids.size() >= kMaxLocalAchievements) return;
  ids.push_back(id);
  prefs_.SetString(kAchievementsKey, ids.dump());
}

bool LocalRecords::Unlocked(const std::string& id) const {
  for (const auto& e : Read(prefs_, kAchievementsKey, true))
    if (e == id) return true;
  return false;
}

// Without the key, Read gives an empty array, so every id is locked again.
void LocalRecords::ResetAchievements() { prefs_.DeleteKey(kAchievementsKey); }

}  // namespace ps::gamesvc
