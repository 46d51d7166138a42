/*
 * Turns leaderboard and achievement calls into HTTP requests to the studio server, and its JSON
 * answers into plain values. The StudioGames methods just start a request and hand it back; the
 * body of its answer is then for ReadTopScores or ReadUnlocked. A reader gives nothing at all when
 * one entry is malformed, which is distinct from an empty list.
 */
#include "platform/gamesvc/studio_games.h"

#include "core/json_read.h"
#include "platform/gamesvc/player_name.h"

namespace ps::gamesvc {

// A byte outside the unreserved set becomes % and two hex digits: "a b" gives "a%20b". The loop
// variable is unsigned so that for a byte such as 0xC3 the shift gives 12 and not a negative
// index.
std::string UrlEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

HttpRequestPtr StudioGames::SubmitScore(Http& http, const std::string& board,
                                        const std::string& player, const std::string& name,
                                        long long score) const {
  // The fields go in raw, as PostForm encodes them; the Get calls put their values through
  // UrlEncode because they write the query themselves.
  return http.PostForm(base + "/score",
                       {{"appid", appId},
                        {"leaderboard", board},
                        {"player", player},
                        {"name", CleanPlayerName(name)},
                        {"score", std::to_string(score)}},
                       kStudioLimits);
}

HttpRequestPtr StudioGames::TopScores(Http& http, const std::string& board,
                                      const std::string& player) const {
  return http.Get(base + "/scores?appid=" + UrlEncode(appId) + "&leaderboard=" + UrlEncode(board) +
                      "&player=" + UrlEncode(player) + "&limit=" + std::to_string(kTopScores),
                  kStudioLimits);
}

HttpRequestPtr StudioGames::Unlock(Http& http, const std::string& id,
                                   const std::string& player) const {
  return http.PostForm(base + "/unlock",
                       {{"appid", appId}, {"achievement", id}, {"player", player}}, kStudioLimits);
}

HttpRequestPtr StudioGames::Achievements(Http& http, const std::string& player) const {
  return http.Get(base + "/achievements?appid=" + UrlEncode(appId) + "&player=" + UrlEncode(player),
                  kStudioLimits);
}

std::optional<std::vector<LeaderboardScore>> ReadTopScores(const std::string& body) {
  json_read::Parsed parsed = json_read::Parse(body);
  if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
  const auto it = parsed.value.find("scores");
  if (it == parsed.value.end() || !it->is_array() || it->size() > 100) return std::nullopt;
  std::vector<LeaderboardScore> out;
  for (const auto& e : *it) {
    if (!e.is_object()) return std::nullopt;
    // A missing key reads as null rather than throwing; `value` does throw on anything but an
    // object, hence the check above.
    auto rank = json_read::Integer(e.value("rank", nlohmann::json()), {1, 1000000}, nullptr);
    auto score = json_read::Integer(e.value("score", nlohmann::json()), {0, 2147483647LL}, nullptr);
    const auto name = e.find("name");
    if (!rank || !score || name == e.end() || !name->is_string()) return std::nullopt;
    const auto you = e.find("you");
    // The name is cleaned here too, so a row keeps to kMaxNameChars whatever the server sent;
    // `you` is optional and counts when it is the boolean true.
    out.push_back({static_cast<int>(*rank), CleanPlayerName(name->get<std::string>()), *score,
                   you != e.end() && you->is_boolean() && you->get<bool>()});
  }
  return out;
}

std::optional<std::vector<std::string>> ReadUnlocked(const std::string& body) {
  json_read::Parsed parsed = json_read::Parse(body);
  if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
  const auto it = parsed.value.find("unlocked");
  if (it == parsed.value.end() || !it->is_array() || it->size() > 64) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& e : *it) {
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace ps::gamesvc
