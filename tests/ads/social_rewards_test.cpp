// The social offers judged by the time away: the facade's share and
// subscribe offers, the free-coins page's own offers, the sign-in credit,
// and that no offer pays twice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/j_ads.h"
#include "ads/j_all_calls.h"
#include "ads/j_free_credit.h"
#include "ads/subscribe_button.h"
#include "core/trace.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_facebook.h"
#include "services/j_notification.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

class Notification : public JNotification {
 public:
  void Awake() override { Publish(this); }
};

// The menu as the offers call it back; `shown` is its coin counter.
class Scenes : public Component, public MenuLink, public LevelLink, public SignInLink {
 public:
  void Awake() override {
    MenuLink::Link(this);
    LevelLink::Link(this);
    SignInLink::Link(this);
  }
  void OnCallBackVideo() override {}
  void OnShop() override {}
  void OnWatchToGetCoins() override {}
  void OnClaimDailyReward() override {}
  int GetNVideoCount() override { return 0; }
  std::string GetUpgradeType() override { return ""; }
  void UnlockUpgradeByVideo() override {}
  // Called once for the menu and once for the level: both links are this.
  void CallBackOnYouTubeSubscripe() override { ++subscribed; }
  void OnCallBackSignWithGoogle() override { ++signedIn; }
  void UpdateCurrency() override { shown = GameData::GetCoins(); }
  int subscribed = 0, signedIn = 0, shown = 0;
};

constexpr const char* kChannel = "https://parkshift.example/channel";

class SocialRewardsTest : public ::testing::Test {
 protected:
  SocialRewardsTest() {
    trace::SetSink([this](const nlohmann::json& e) {
      if (e["ev"] == "toast") toasts.push_back(e["msg"]);
      if (e["ev"] == "url") urls.push_back(e["address"]);
    });
    Runtime& rt = game.rt();
    Runtime::BuildScope scope(rt);
    GameObject& hub = rt.CreateObject("hub");
    rt.CreateObject("JAds", &hub).AddComponent<JAds>().youTubeSubUrl = kChannel;
    calls = &rt.CreateObject("JAllCalls", &hub).AddComponent<JAllCalls>();
    notification = &rt.CreateObject("JNotification", &hub);
    notification->AddComponent<Notification>();
    rt.CreateObject("JFacebook", &hub).AddComponent<JFacebook>();
    scenes = &rt.CreateObject("scenes").AddComponent<Scenes>();
    GameObject& pageObject = rt.CreateObject("freeCreditPage");
    page = &pageObject.AddComponent<JFreeCredit>();
    page->subscribeYT = &rt.CreateObject("subscribeYT", &pageObject).AddComponent<Button>();
    page->signInG = &rt.CreateObject("signInG", &pageObject).AddComponent<Button>();
    page->watchBtn = &rt.CreateObject("watchBtn", &pageObject).AddComponent<Button>();
    page->youTubeVideoUrl = {"https://v.example/1", "https://v.example/2", "https://v.example/3",
                             "https://v.example/4", "https://v.example/5", "https://v.example/6"};
    pageObject.SetActive(false);
    GameObject& subscribe = rt.CreateObject("youtubeSubs_LS");
    subscribeButton = &subscribe.AddComponent<Button>();
    subscribe.AddComponent<SubscribeButton>();
  }
  ~SocialRewardsTest() override { trace::SetSink(nullptr); }

  // The player leaves the game for `seconds` of game clock and comes back.
  void Away(float seconds) {
    game.rt().SetFocus(false);
    game.Run(seconds);
    game.rt().SetFocus(true);
  }
  void OpenPage() { page->gameObject().SetActive(true); }
  std::string Pref(const char* key) { return game.prefs().GetString(key); }

  testing::TestGame game;
  JAllCalls* calls = nullptr;
  JFreeCredit* page = nullptr;
  GameObject* notification = nullptr;
  Scenes* scenes = nullptr;
  Button* subscribeButton = nullptr;
  std::vector<std::string> toasts, urls;
};

TEST_F(SocialRewardsTest, ShareOffersRefuseTheFirstEarlyReturnAndPayOnce) {
  struct Case {
    const char* name;
    bool group;
    std::vector<float> aways;  // one share offer started before each
    std::vector<int> coins;    // after each return
    std::vector<std::string> toasts;
  };
  const std::string refused = "Must Share With Group, Try Again";
  const std::string paidG = "Successfully Rewarded 1000 Coins";
  const std::string paidN = "Successfully Rewarded 200 Coins";
  const std::string already = "Already Rewarded for sharing";
  const std::vector<Case> cases = {
      {"group, back after 1 s twice", true, {1, 1}, {0, 1000}, {refused, paidG}},
      {"group, back after 5 s", true, {5}, {1000}, {paidG}},
      {"group, paid then again", true, {4, 4}, {1000, 1000}, {paidG, already}},
      {"normal, back after 1 s twice", false, {1, 1}, {0, 200}, {refused, paidN}},
      {"normal, back after 3 s", false, {3}, {200}, {paidN}},
      {"normal, early after a late one", false, {4, 1}, {200, 200}, {paidN, already}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.prefs().DeleteAll();
    calls->whatsAppGCount = calls->whatsAppNCount = 0;
    scenes->shown = 0;
    toasts.clear();
    for (std::size_t i = 0; i < c.aways.size(); ++i) {
      c.group ? calls->WhatsAppGroupShareToGetCoins() : calls->WhatsAppNormalShareToGetCoins();
      Away(c.aways[i]);
      EXPECT_EQ(GameData::GetCoins(), c.coins[i]) << "return " << i;
      EXPECT_EQ(scenes->shown, c.coins[i]) << "the menu's counter";
    }
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(Pref(c.group ? "IsWhatsAppGroupCreditGet" : "IsWhatsAppNormalCreditGet"),
              c.coins.back() > 0 ? "true" : "");
    EXPECT_EQ(calls->freeCreditType, "");
  }
}

// The level's pause panel offers them too, with the game clock stopped: the
// time away is the player's, not the game's.
TEST_F(SocialRewardsTest, OffersTakenFromThePausedLevelPayForTheRealTimeAway) {
  game.rt().clock().timeScale = 0;
  calls->WhatsAppGroupShareToGetCoins();
  Away(5);
  EXPECT_EQ(GameData::GetCoins(), 1000);
  OpenPage();
  page->WatchYouTubeVideo();
  Away(25);
  EXPECT_EQ(GameData::GetCoins(), 1050);
}

TEST_F(SocialRewardsTest, SubscribeFromTheMenuPaysALateReturnAndMarksTheSecondEarlyOne) {
  subscribeButton->GetComponent<SubscribeButton>()->SubscribeNow();
  EXPECT_EQ(calls->freeCreditType, "YouTube");
  EXPECT_EQ(urls, std::vector<std::string>{kChannel});
  Away(5);
  EXPECT_EQ(GameData::GetCoins(), 1000);
  EXPECT_EQ(scenes->shown, 1000);
  EXPECT_EQ(Pref("IsSubscribeChannel"), "true");
  EXPECT_EQ(scenes->subscribed, 2);
  EXPECT_FALSE(subscribeButton->interactable) << "greyed once subscribed";
  EXPECT_EQ(toasts,
            std::vector<std::string>{"You just rewarded 1,000 coins for subscribing our channel"});

  // A subscribe button made later starts grey.
  Button* later = nullptr;
  {
    Runtime::BuildScope scope(game.rt());
    GameObject& o = game.rt().CreateObject("later");
    later = &o.AddComponent<Button>();
    o.AddComponent<SubscribeButton>();
  }
  EXPECT_FALSE(later->interactable);
  // Subscribed already: no coins, the scenes are told all the same.
  calls->OnYoutubeSubscribeClick();
  Away(5);
  EXPECT_EQ(GameData::GetCoins(), 1000);
  EXPECT_EQ(scenes->subscribed, 4);

  // Two early returns on a fresh store: the second marks the channel without coins.
  game.prefs().DeleteAll();
  subscribeButton->interactable = true;
  toasts.clear();
  calls->OnYoutubeSubscribeBy();
  Away(1);
  EXPECT_EQ(Pref("IsSubscribeChannel"), "");
  calls->OnYoutubeSubscribeBy();
  Away(1);
  EXPECT_EQ(Pref("IsSubscribeChannel"), "true");
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(scenes->subscribed, 6);
  EXPECT_FALSE(subscribeButton->interactable);
  EXPECT_EQ(toasts, std::vector<std::string>(2, "Must subscribe to channel, Try Again"));
}

TEST_F(SocialRewardsTest, ThePagesVideoPaysEachReturnAfterTwentySecondsAndItsSubscribeOnce) {
  OpenPage();
  page->WatchYouTubeVideo();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].rfind("https://v.example/", 0), 0u);
  Away(10);
  EXPECT_EQ(GameData::GetCoins(), 0);
  page->WatchYouTubeVideo();
  Away(25);
  page->WatchYouTubeVideo();
  Away(21);
  EXPECT_EQ(GameData::GetCoins(), 100);
  EXPECT_EQ(toasts,
            (std::vector<std::string>{"Must watch a video, Try again",
                                      "You just rewarded 50 coins for subscribing our channel",
                                      "You just rewarded 50 coins for subscribing our channel"}));
  EXPECT_TRUE(page->watchBtn->interactable);

  // The page's subscribe: the first early return refused, the next paid.
  toasts.clear();
  page->OnYoutubeSubscribeBy();
  Away(1);
  EXPECT_EQ(GameData::GetCoins(), 100);
  EXPECT_TRUE(page->subscribeYT->interactable);
  page->OnYoutubeSubscribeBy();
  Away(1);
  EXPECT_EQ(GameData::GetCoins(), 1100);
  EXPECT_EQ(Pref("IsSubscribeChannel"), "true");
  EXPECT_FALSE(page->subscribeYT->interactable);
  EXPECT_FALSE(subscribeButton->interactable);
  EXPECT_EQ(toasts, (std::vector<std::string>{
                        "Must subscribe to channel, Try Again",
                        "You just rewarded 1,000 coins for subscribing our channel"}));
}

TEST_F(SocialRewardsTest, NoOfferPaysTwice) {
  // Both the facade and the page waiting on the same subscription: one payment.
  OpenPage();
  calls->OnYoutubeSubscribeClick();
  page->OnYoutubeSubscribeBy();
  Away(5);
  EXPECT_EQ(GameData::GetCoins(), 1000);

  // Focus gained again with nothing pending pays nothing.
  game.rt().SetFocus(true);
  Away(30);
  EXPECT_EQ(GameData::GetCoins(), 1000);

  // A video left pending on a page that was closed pays nothing on a later return.
  page->WatchYouTubeVideo();
  page->Close();
  Away(30);
  OpenPage();
  game.rt().SetFocus(false);
  game.rt().SetFocus(true);
  EXPECT_EQ(GameData::GetCoins(), 1000);

  // The group share returned late twice over: paid once.
  calls->WhatsAppGroupShareToGetCoins();
  Away(5);
  game.rt().SetFocus(true);
  EXPECT_EQ(GameData::GetCoins(), 2000);
}

TEST_F(SocialRewardsTest, SignInCreditPaysOnceAndAlwaysCallsTheScenesBack) {
  OpenPage();
  calls->CallBackSignInGoogle();
  calls->CallBackSignInGoogle();
  EXPECT_EQ(GameData::GetCoins(), 250);
  EXPECT_EQ(scenes->shown, 250);
  EXPECT_EQ(scenes->signedIn, 4) << "menu and sign-in page, both times";
  EXPECT_EQ(toasts, std::vector<std::string>{"Successfully Get 250 Coins for Sign In"});
  EXPECT_FALSE(page->signInG->interactable);
}

TEST_F(SocialRewardsTest, WithoutTheNotificationObjectOnlyTheToastsGo) {
  game.rt().Destroy(*notification);
  game.Frame();
  calls->WhatsAppGroupShareToGetCoins();
  Away(4);
  calls->WhatsAppGroupShareToGetCoins();  // paid already: would toast
  EXPECT_EQ(GameData::GetCoins(), 1000);
  EXPECT_EQ(Pref("IsWhatsAppGroupCreditGet"), "true");
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace ps
