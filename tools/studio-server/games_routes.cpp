/*
 * Keeps leaderboards and unlocked achievements in memory and answers for them over HTTP. Each
 * handler reads the app's catalogue file and checks its parameters before it locks the one Games
 * store they all share, so a request refused with 400 leaves the store untouched. Only a player's
 * best score is kept, and ranks are worked out by sorting the board at each request. Nothing is
 * saved, so a restart empties everything.
 */
#include "games_routes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "studio_routes.h"

namespace studio {
namespace {

// Counted for each board of each app; a player already on a full board can still improve.
constexpr std::size_t kMaxPlayersPerBoard = 10000;
constexpr std::size_t kMaxPlayers = 10000;  // holding unlocked achievements

struct Entry {
  std::string name;
  long long score = 0;
  unsigned long long seq = 0;  // when the best was reached: the earlier ranks first on a tie
};

// `mutex` guards every other member. `seq` is one counter for all apps and boards, since only the
// order of its values matters.
struct Games {
  std::mutex mutex;
  unsigned long long seq = 0;
  // app id -> board -> player -> best
  std::map<std::string, std::map<std::string, std::map<std::string, Entry>>> boards;
  // app id -> player -> unlocked ids
  std::map<std::string, std::map<std::string, std::set<std::string>>> unlocked;
};

// The sets answer whether an id exists; the vector keeps the achievements in the order of the
// file.
struct Catalogue {
  std::set<std::string> boards, achievements;
  std::vector<std::string> achievementOrder;
};

// The app's games file, read at each request so the studio can edit it live.
std::optional<Catalogue> ReadCatalogue(const std::string& root, const std::string& appId) {
  // The id becomes part of a file name, so it is checked before the path is built.
  if (!ValidAppId(appId)) return std::nullopt;
  std::ifstream in(root + "/games/" + appId + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) return std::nullopt;
  Catalogue c;
  for (const char* key : {"leaderboards", "achievements"}) {
    const auto it = json.find(key);
    // Both lists must be there, though either may be empty. One bad entry refuses the whole file,
    // and the app is then answered as unknown.
    if (it == json.end() || !it->is_array()) return std::nullopt;
    for (const auto& id : *it) {
      // The type is tested first because get throws on anything but a string.
      if (!id.is_string() || !ValidAppId(id.get<std::string>())) return std::nullopt;
      if (std::string(key) == "leaderboards") {
        c.boards.insert(id.get<std::string>());
      } else if (c.achievements.insert(id.get<std::string>()).second) {
        // Reached only for ids not seen before: a, b, a is kept as a, b.
        c.achievementOrder.push_back(id.get<std::string>());
      }
    }
  }
  return c;
}

// A missing parameter reads as empty, which the later checks refuse or, for an optional one, take
// as not given.
std::string Param(const httplib::Request& req, const char* name) {
  return req.has_param(name) ? req.get_param_value(name) : "";
}

// The whole text must be one number within lo and hi. from_chars stops at the first character that
// does not fit, so "12x" fails on `p != end`; it skips no leading space or plus sign, and reports
// overflow through `ec`.
std::optional<long long> Integer(const std::string& text, long long lo, long long hi) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end || v < lo || v > hi) return std::nullopt;
  return v;
}

void Json(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump() + "\n", "application/json");
}

void Refuse(httplib::Response& res, const std::string& why) { Json(res, 400, {{"error", why}}); }

// `entry` points into the board's map, so a ranking may be used only under the lock and before
// that board loses entries.
struct Ranked {
  std::string player;
  const Entry* entry;
};

// Highest score first, then the earlier `seq`: 50 (seq 3), 70 (seq 5) and 50 (seq 1) rank as 70,
// 50 (seq 1), 50 (seq 3). No two entries share a `seq`, so the order is fully determined. Call
// with the mutex held.
std::vector<Ranked> Ranking(const std::map<std::string, Entry>& board) {
  std::vector<Ranked> out;
  for (const auto& [player, e] : board) out.push_back({player, &e});
  std::sort(out.begin(), out.end(), [](const Ranked& a, const Ranked& b) {
    if (a.entry->score != b.entry->score) return a.entry->score > b.entry->score;
    return a.entry->seq < b.entry->seq;
  });
  return out;
}

}  // namespace

// Lower-case hex digits only, 8 to 64 of them; capitals are refused, so one id cannot appear in
// two spellings.
bool ValidPlayerId(const std::string& id) {
  return id.size() >= 8 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool ValidPlayerName(const std::string& name) {
  // Emptiness is tested first because front and back need a character. Spaces are allowed inside a
  // name but not at its ends.
  if (name.empty() || name.size() > 20 || name.front() == ' ' || name.back() == ' ') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '.' || c == '-' || c == '_';
  });
}

void InstallGamesRoutes(httplib::Server& server, const std::string& root) {
  // Each handler holds a copy of this pointer, which keeps the store alive after this function
  // returns.
  auto games = std::make_shared<Games>();

  server.Post("/games/score", [games, root](const httplib::Request& req, httplib::Response& res) {
    const std::string app = Param(req, "appid"), board = Param(req, "leaderboard"),
                      player = Param(req, "player"), name = Param(req, "name");
    const auto catalogue = ReadCatalogue(root, app);
    if (!catalogue) return Refuse(res, "unknown app id");
    if (!catalogue->boards.count(board)) return Refuse(res, "unknown leaderboard");
    if (!ValidPlayerId(player)) return Refuse(res, "bad player id");
    if (!ValidPlayerName(name)) return Refuse(res, "bad player name");
    const auto score = Integer(Param(req, "score"), 0, 2147483647LL);
    if (!score) return Refuse(res, "bad score");
    // Locked only after the file is read, so a slow disk does not hold up other requests.
    std::lock_guard lock(games->mutex);
    // Creates the board on first use; only names from the catalogue get this far.
    auto& entries = games->boards[app][board];
    auto it = entries.find(player);
    if (it == entries.end()) {
      if (entries.size() >= kMaxPlayersPerBoard) return Json(res, 507, {{"error", "board full"}});
      it = entries.emplace(player, Entry{name, *score, ++games->seq}).first;
    } else {
      // The newest name is taken even when the score is no better.
      it->second.name = name;
      // Strictly greater, so repeating a best of 500 keeps its `seq` and its place among ties,
      // while 501 takes a new `seq` and ranks behind those who already had 501.
      if (*score > it->second.score) it->second = Entry{name, *score, ++games->seq};
    }
    const auto ranking = Ranking(entries);
    // The search needs no end test, because the player was found or added above under the same
    // lock.
    int rank = 0;
    while (ranking[static_cast<std::size_t>(rank)].player != player) ++rank;
    Json(res, 200, {{"best", it->second.score}, {"rank", rank + 1}});
  });

  server.Get("/games/scores", [games, root](const httplib::Request& req, httplib::Response& res) {
    const std::string app = Param(req, "appid"), board = Param(req, "leaderboard"),
                      player = Param(req, "player");
    const auto catalogue = ReadCatalogue(root, app);
    if (!catalogue) return Refuse(res, "unknown app id");
    if (!catalogue->boards.count(board)) return Refuse(res, "unknown leaderboard");
    // The player is optional here and only sets "you"; an empty id marks no row, since stored ids
    // have at least 8 characters.
    if (!player.empty() && !ValidPlayerId(player)) return Refuse(res, "bad player id");
    const std::string limitText = Param(req, "limit");
    // A missing limit means 10; one that is given must lie within 1 to 100, so 0 and 101 are
    // refused rather than adjusted.
    const auto limit =
        limitText.empty() ? std::optional<long long>(10) : Integer(limitText, 1, 100);
    if (!limit) return Refuse(res, "bad limit");
    nlohmann::json scores = nlohmann::json::array();
    std::lock_guard lock(games->mutex);
    const auto ranking = Ranking(games->boards[app][board]);
    for (std::size_t i = 0; i < ranking.size() && i < static_cast<std::size_t>(*limit); ++i)
      scores.push_back({{"rank", i + 1},
                        {"name", ranking[i].entry->name},
                        {"score", ranking[i].entry->score},
                        {"you", ranking[i].player == player}});
    Json(res, 200, {{"scores", scores}});
  });

  server.Post("/games/unlock", [games, root](const httplib::Request& req, httplib::Response& res) {
    const std::string app = Param(req, "appid"), id = Param(req, "achievement"),
                      player = Param(req, "player");
    const auto catalogue = ReadCatalogue(root, app);
    if (!catalogue) return Refuse(res, "unknown app id");
    if (!catalogue->achievements.count(id)) return Refuse(res, "unknown achievement");
    if (!ValidPlayerId(player)) return Refuse(res, "bad player id");
    std::lock_guard lock(games->mutex);
    auto& players = games->unlocked[app];
    // Tested before the insertion below, which would add the player. Those already known pass even
    // when the store is full.
    if (!players.count(player) && players.size() >= kMaxPlayers)
      return Json(res, 507, {{"error", "too many players"}});
    // insert reports whether the id was added, so repeating an unlock is harmless and answers
    // "new" as false.
    const bool fresh = players[player].insert(id).second;
    Json(res, 200, {{"unlocked", id}, {"new", fresh}});
  });

  server.Get("/games/achievements",
             [games, root](const httplib::Request& req, httplib::Response& res) {
               const std::string app = Param(req, "appid"), player = Param(req, "player");
               const auto catalogue = ReadCatalogue(root, app);
               if (!catalogue) return Refuse(res, "unknown app id");
               if (!ValidPlayerId(player)) return Refuse(res, "bad player id");
               nlohmann::json ids = nlohmann::json::array();
               std::lock_guard lock(games->mutex);
               const auto& mine = games->unlocked[app][player];
               // Walking the catalogue gives the order of the file rather than the set's sorted
               // order. Ids since removed from the file are left out of the answer but stay in the
               // store.
               for (const std::string& id : catalogue->achievementOrder)
                 if (mine.count(id)) ids.push_back(id);
               Json(res, 200, {{"unlocked", ids}});
             });
}

}  // namespace studio
