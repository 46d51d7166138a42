// The social offers through the real executable: the player leaves the game
// (`focus lost`) and comes back (`focus gained`) after so many seconds, and
// the time away decides what is paid; then the coin counters the player
// sees, through the game's own session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "tests/e2e/run_game.h"

namespace ps::e2e {
namespace {

// From the splash through the privacy and sign-in pages into the menu's shop.
constexpr const char* kToShop =
    "at 4.5 click continueBtn\n"
    "at 5 click guestBtn\n"
    "at 7 click store_Menu\n";
// Two early returns from the channel: subscribed, without coins, so the
// shop offers FREE COINS.
constexpr const char* kSubscribedForNothing =
    "at 8 click youtubeSubs_LS\n"
    "at 8.1 focus lost\n"
    "at 9.1 focus gained\n"
    "at 10 click youtubeSubs_LS\n"
    "at 10.1 focus lost\n"
    "at 11.1 focus gained\n"
    "at 12 click okBtn\n"
    "at 13 click freecredit_LS\n";

std::vector<int> CoinWrites(const GameRun& run) {
  std::vector<int> out;
  for (const auto* e : run.All("pref", {{"key", "Coins"}})) out.push_back(e->at("value"));
  return out;
}

TEST(SocialE2E, EachOfferPaysOnceForALongEnoughTimeAway) {
  struct Case {
    const char* name;
    std::string script;
    std::vector<int> coins;  // every write of the coin balance, in order
    std::vector<std::string> subscribedKeys;
  };
  const std::string page = std::string(kToShop) + kSubscribedForNothing;
  const std::vector<Case> cases = {
      {"subscribe, back after 5 s",
       std::string(kToShop) +
           "at 8 click youtubeSubs_LS\nat 8.1 focus lost\nat 13.1 focus gained\n",
       {1000},
       {"IsSubscribeChannel"}},
      {"subscribe, back after 1 s twice: subscribed without coins",
       page,
       {},
       {"IsSubscribeChannel"}},
      {"video, back after 25 s, then after 10 s",
       page + "at 14 click watchBtn\nat 14.1 focus lost\nat 39.1 focus gained\n"
              "at 40 click watchBtn\nat 40.1 focus lost\nat 50.1 focus gained\n",
       {50},
       {"IsSubscribeChannel"}},
      {"video twice, each after 21 s",
       page + "at 14 click watchBtn\nat 14.1 focus lost\nat 35.1 focus gained\n"
              "at 36 click watchBtn\nat 36.1 focus lost\nat 57.1 focus gained\n",
       {50, 100},
       {"IsSubscribeChannel"}},
      {"group share, back after 1 s twice, then again",
       page + "at 14 click shareGroupBtn\nat 14.1 focus lost\nat 15.1 focus gained\n"
              "at 16 click shareCloseBtn\n"
              "at 17 click shareGroupBtn\nat 17.1 focus lost\nat 18.1 focus gained\n"
              "at 19 click shareCloseBtn\n"
              "at 20 click shareGroupBtn\nat 20.1 focus lost\nat 30 focus gained\n",
       {1000},
       {"IsSubscribeChannel", "IsWhatsAppGroupCreditGet"}},
      {"normal share, back after 4 s, focus gained twice",
       page + "at 14 click shareNormalBtn\nat 14.1 focus lost\nat 18.1 focus gained\n"
              "at 18.5 focus gained\n",
       {200},
       {"IsSubscribeChannel", "IsWhatsAppNormalCreditGet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run = RunGame(c.script + "at 60 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(CoinWrites(run), c.coins);
    std::vector<std::string> keys;
    for (const auto* e : run.All("pref", {{"value", "true"}})) {
      const std::string key = e->at("key");
      if (key.starts_with("Is") && key != "IsPrivacyAccept") keys.push_back(key);
    }
    EXPECT_EQ(keys, c.subscribedKeys);
    // The subscribe page opened for each subscribe tap, never in a browser headless.
    for (const auto* u : run.All("url")) EXPECT_EQ(u->at("opened"), false);
  }
}

// The same kind of run in this process, through the session the executable
// runs, reading the counters off the screen at the end.
std::vector<std::string> CountersAtTheEnd(const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path dir = TempDir();
  std::ofstream(dir / "run.txt") << script;
  app::Options options;
  options.headless = true;
  options.prefsPath = (dir / "prefs.sqlite3").string();
  options.scriptPath = (dir / "run.txt").string();
  std::ostringstream out, err;
  app::Session session(options, out, err);
  std::vector<std::string> shown;
  session.SetFrameHook([&shown](Runtime& rt) {
    shown.clear();
    for (const char* name : {"coinsTxt", "freeCoinsTxt"}) {
      GameObject* o = rt.Find(name);
      const Text* t = o ? o->GetComponent<Text>() : nullptr;
      shown.push_back(t ? t->text : "-");
    }
    return true;
  });
  EXPECT_EQ(session.Run(), 0) << err.str();
  return shown;
}

TEST(SocialE2E, TheCountersShowTheCoinsOnceTheOfferPays) {
  // The menu's counter after the channel reward, the page's after a video.
  EXPECT_EQ(CountersAtTheEnd(std::string(kToShop) +
                             "at 8 click youtubeSubs_LS\nat 8.1 focus lost\nat 13.1 focus gained\n"
                             "at 15 quit\n"),
            (std::vector<std::string>{"1000", "-"}));
  EXPECT_EQ(CountersAtTheEnd(std::string(kToShop) + kSubscribedForNothing +
                             "at 14 click watchBtn\nat 14.1 focus lost\nat 39.1 focus gained\n"
                             "at 40 quit\n"),
            (std::vector<std::string>{"50", "50"}));
}

TEST(SocialE2E, TheBackKeyClosesThePageInFrontNotTheMenuUnderIt) {
  GameRun run = RunGame(std::string(kToShop) + kSubscribedForNothing +
                        "at 14 key Escape\nat 15 key Escape\nat 16 quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto page = run.All("active", {{"name", "freeCreditPage"}});
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[1]->at("value"), false);
  EXPECT_NEAR(page[1]->at("t").get<double>(), 14, 0.05);
  // Only the second press reaches the menu.
  auto exits = run.All("active", {{"name", "exitPage"}});
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_NEAR(exits[0]->at("t").get<double>(), 15, 0.05);
}

}  // namespace
}  // namespace ps::e2e
