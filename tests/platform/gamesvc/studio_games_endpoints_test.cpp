// The studio server's leaderboard and achievements endpoints on loopback,
// called as the game calls them (platform/gamesvc/studio_games.h).
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/gamesvc/studio_games.h"
#include "platform/http/curl_http.h"
#include "tests/platform/http/studio_process.h"

namespace ps {
namespace {

using gamesvc::StudioGames;
using test::StudioProcess;

constexpr const char* kBoard = "TEST_LEADERBOARD00";
// Three different ids of 24 characters, all hex digits, since the server refuses ids that are not
// hex or are too short.
const std::string kAna = "aaaaaaaaaaaaaaaaaaaaaaaa", kBo = "bbbbbbbbbbbbbbbbbbbbbbbb",
                  kCy = "cccccccccccccccccccccccc";

class StudioGamesEndpoints : public ::testing::Test {
 protected:
  // The address is known only once the server runs, so the base is filled in here. A failed ASSERT
  // in SetUp keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(server.running()) << server.failure();
    games.base = server.Url("/games");
  }
  // Polls the client directly, as there is no runtime here to do it. If the guard of 10 seconds
  // runs out, the request comes back unfinished and the caller's checks have to fail. Keeping the
  // pointer in `kept` keeps the returned reference valid after the caller's own pointer is gone.
  const HttpRequest& Wait(HttpRequestPtr r) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r->done() && std::chrono::steady_clock::now() < guard) {
      http.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kept.push_back(r);
    return *r;
  }
  nlohmann::json Body(HttpRequestPtr r) {
    const HttpRequest& done = Wait(std::move(r));
    EXPECT_TRUE(done.succeeded()) << done.error() << " " << done.body();
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of a
    // throw from parse.
    return nlohmann::json::parse(done.body(), nullptr, false);
  }
  int Status(HttpRequestPtr r) { return Wait(std::move(r)).status(); }
  // A body that cannot be read as a list fails the test but returns an empty list, so the caller
  // can go on.
  std::vector<LeaderboardScore> Top(const std::string& player) {
    const HttpRequest& r = Wait(games.TopScores(http, kBoard, player));
    auto rows = gamesvc::ReadTopScores(r.body());
    EXPECT_TRUE(rows.has_value()) << r.body();
    return rows.value_or(std::vector<LeaderboardScore>{});
  }

  // Declared first and so destroyed last: the server outlives the client and the requests made to
  // it.
  StudioProcess server;
  CurlHttp http;
  StudioGames games{"", "parkshiftstudio"};
  std::vector<HttpRequestPtr> kept;
};

TEST_F(StudioGamesEndpoints, TheTopListIsBestFirstWithEachPlayersBestOnceAndTiesByArrival) {
  // Ana is first while she is alone on the board; Bo's 900 then goes ahead of her 500 and is first
  // too.
  EXPECT_EQ(Body(games.SubmitScore(http, kBoard, kAna, "Ana", 500))["rank"], 1);
  EXPECT_EQ(Body(games.SubmitScore(http, kBoard, kBo, "Bo", 900))["rank"], 1);
  Body(games.SubmitScore(http, kBoard, kCy, "Cy", 500));  // ties with Ana, came later
  // A lower score keeps the best; a new name is taken.
  nlohmann::json lower = Body(games.SubmitScore(http, kBoard, kBo, "Bo B", 100));
  // The answer gives the stored best, 900, and not the 100 just sent.
  EXPECT_EQ(lower["best"], 900);

  std::vector<LeaderboardScore> top = Top(kCy);
  ASSERT_EQ(top.size(), 3u);
  // Bo has one row, with the name from his second, lower score. Ana and Cy tie at 500 but still
  // get ranks 2 and 3, because the rank follows the place in the list.
  const std::pair<const char*, long long> expected[] = {{"Bo B", 900}, {"Ana", 500}, {"Cy", 500}};
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i].rank, static_cast<int>(i) + 1);
    EXPECT_EQ(top[i].playerName, expected[i].first);
    EXPECT_EQ(top[i].score, expected[i].second);
    // The list was asked for as Cy, who is at index 2.
    EXPECT_EQ(top[i].isLocalPlayer, i == 2) << "only the asking player is marked";
  }
}

TEST_F(StudioGamesEndpoints, UnlockingTwiceKeepsOneUnlock) {
  EXPECT_EQ(Body(games.Unlock(http, "TEST_ACHIEVEMENT_3", kAna))["new"], true);
  EXPECT_EQ(Body(games.Unlock(http, "TEST_ACHIEVEMENT_3", kAna))["new"], false);
  Body(games.Unlock(http, "TEST_ACHIEVEMENT_1", kAna));
  auto ids = gamesvc::ReadUnlocked(Wait(games.Achievements(http, kAna)).body());
  ASSERT_TRUE(ids);
  // Unlocked as 3 and then 1 but listed as 1 and then 3, so the list does not follow the order of
  // unlocking.
  EXPECT_EQ(*ids, (std::vector<std::string>{"TEST_ACHIEVEMENT_1", "TEST_ACHIEVEMENT_3"}));
  auto others = gamesvc::ReadUnlocked(Wait(games.Achievements(http, kBo)).body());
  ASSERT_TRUE(others);
  EXPECT_TRUE(others->empty()) << "unlocks are the player's own";
}

TEST_F(StudioGamesEndpoints, BadInputIsRefusedAndStoresNothing) {
  const std::string url = games.base;
  struct Case {
    const char* what;
    std::string path;
    HttpFields fields;  // empty: a GET of path
  };
  // A form the server would take. The bad score posts each change one field of it, so a 400 can be
  // put down to that field.
  const HttpFields good = {{"appid", "parkshiftstudio"},
                           {"leaderboard", kBoard},
                           {"player", kAna},
                           {"name", "Ana"},
                           {"score", "10"}};
  // Copies the good form and replaces the value of the one matching field; the order of the fields
  // stays.
  auto with = [&](const std::string& key, const std::string& value) {
    HttpFields f = good;
    for (auto& [k, v] : f)
      if (k == key) v = value;
    return f;
  };
  // Several cases sit just outside a limit: a name of 21 characters where 20 are allowed, a score
  // of 2147483648 where the largest 32-bit int is 2147483647, and list limits of 0 and 101 where 1
  // to 100 are taken.
  const Case cases[] = {
      {"unknown app", "/score", with("appid", "otherstudio")},
      {"app id with a path in it", "/score", with("appid", "../config/parkshiftstudio")},
      {"unknown leaderboard", "/score", with("leaderboard", "NOPE")},
      {"player id not hex", "/score", with("player", "zzzzzzzzzzzzzzzz")},
      {"player id too short", "/score", with("player", "abc")},
      {"markup in the name", "/score", with("name", "<b>Ana</b>")},
      {"name too long", "/score", with("name", std::string(21, 'a'))},
      {"empty name", "/score", with("name", "")},
      {"negative score", "/score", with("score", "-1")},
      {"score past an int", "/score", with("score", "2147483648")},
      {"score not a number", "/score", with("score", "12x")},
      {"unknown achievement",
       "/unlock",
       {{"appid", "parkshiftstudio"}, {"achievement", "TEST_ACHIEVEMENT_9"}, {"player", kAna}}},
      {"limit of none", "/scores?appid=parkshiftstudio&leaderboard=TEST_LEADERBOARD00&limit=0", {}},
      {"limit past 100",
       "/scores?appid=parkshiftstudio&leaderboard=TEST_LEADERBOARD00&limit=101",
       {}},
      {"achievements without a player", "/achievements?appid=parkshiftstudio", {}},
  };
  for (const Case& c : cases) {
    // The cases without fields carry their input in the query string and go out as a GET.
    HttpRequestPtr r = c.fields.empty()
                           ? http.Get(url + c.path, gamesvc::kStudioLimits)
                           : http.PostForm(url + c.path, c.fields, gamesvc::kStudioLimits);
    EXPECT_EQ(Status(r), 400) << c.what;
  }
  // Read from the same board that most of the refused posts named, so a score stored in spite of
  // its 400 would show up here.
  EXPECT_TRUE(Top(kAna).empty()) << "no refused score was kept";
}

}  // namespace
}  // namespace ps
