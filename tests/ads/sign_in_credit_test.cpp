// The sign-in credit: 250 coins and a toast the first time a sign-in
// succeeds, never again, and the scenes' callbacks every time.
#include <gtest/gtest.h>

#include "ads/j_all_calls.h"
#include "core/log.h"
#include "core/runtime.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_notification.h"

namespace ps {
namespace {

// Runs the sign-in callback twice on a fresh runtime holding 40 coins and checks the coins, the
// toast, the stored mark and the page's callback count. The two small components stand in for the
// notification object and the sign-in page, making themselves known in Awake so that JAllCalls can
// reach them.
class ShownNotification : public JNotification {
 public:
  void Awake() override { Publish(this); }
};

class CountingSignInPage : public Component, public SignInLink {
 public:
  void Awake() override { Link(this); }
  void OnCallBackSignWithGoogle() override { ++calls; }
  int calls = 0;
};

struct CreditCase {
  const char* what;
  bool paidBefore;
  // Whether the hub has a notification object; without one the coins are still paid and only the
  // toast is lost.
  bool notification;
  // The total over both calls, not for each: 40 becomes 290 on the first and stays there.
  int coinsAdded;
  bool toasted;
};

class SignInCredit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(SignInCredit, PaysOnceAndAlwaysCallsTheScenesBack) {
  const CreditCase& c = GetParam();
  Runtime rt;
  rt.prefs().SetInt("Coins", 40);
  // The stored mark alone makes this player one who was already paid.
  if (c.paidBefore) rt.prefs().SetString("IsSignInGoogleCreditGet", "true");
  CountingSignInPage* page = nullptr;
  {
    Runtime::BuildScope scope(rt);
    GameObject& hub = rt.CreateObject("hub");
    hub.AddComponent<JAllCalls>();
    if (c.notification) hub.AddComponent<ShownNotification>();
    page = &rt.CreateObject("page").AddComponent<CountingSignInPage>();
  }
  log::Capture log;
  JAllCalls::instance->CallBackSignInGoogle();
  EXPECT_EQ(GameData::GetCoins(), 40 + c.coinsAdded);
  // Looked at before the second call, so the toast can only come from the first.
  EXPECT_EQ(log.Contains("toast: Successfully Get 250 Coins for Sign In"), c.toasted);
  EXPECT_EQ(page->calls, 1);
  JAllCalls::instance->CallBackSignInGoogle();
  EXPECT_EQ(GameData::GetCoins(), 40 + c.coinsAdded) << "never paid twice";
  EXPECT_EQ(page->calls, 2);
  EXPECT_EQ(rt.prefs().GetString("IsSignInGoogleCreditGet"), "true");
}

INSTANTIATE_TEST_SUITE_P(Cases, SignInCredit,
                         ::testing::Values(CreditCase{"First", false, true, 250, true},
                                           CreditCase{"AlreadyPaid", true, true, 0, false},
                                           CreditCase{"NoToastWithoutNotifications", false, false,
                                                      250, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ps
