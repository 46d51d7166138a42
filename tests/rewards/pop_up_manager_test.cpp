/*
 * Shows messages on the reward pop-up in a fake game and reads back its texts, button groups,
 * listeners and scale. The fixture builds the pop-up on a canvas, with a fake menu or the
 * simulated video where a case needs them. A case shows a message through SetMessage or
 * ShowNotice, runs the game until the scale tween is over, clicks and looks at what changed. One
 * pop-up serves all turns of a loop, so leftovers of one message would show in the next.
 */
#include "rewards/pop_up_manager.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "rewards/test_reward_video.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"
#include "services/share_sheet.h"
#include "tests/rewards/fakes.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::FakeMenu;
using testing::TestGame;
using TB = PopUpManager::TypeOfButton;
using TM = PopUpManager::TypeOfMessage;

class PopUpTest : public ::testing::Test {
 protected:
  // `withMenu`: a menu controller is loaded; `withVideo`: the simulated video.
  void Build(bool withMenu, bool withVideo = false) {
    Runtime::BuildScope scope(game.rt());
    UiBuilder ui(game.rt());
    GameObject& canvas = ui.Canvas("canvas");
    pop = &BuildPopUp(ui, canvas);
    if (withMenu) menu = &game.rt().CreateObject("menu").AddComponent<FakeMenu>();
    if (withVideo) BuildTestRewardVideo(ui);
  }
  // Open and closed are told apart by scale: (1, 1, 1) is fully shown, (0, 0, 1) closed by the
  // tween and (0, 0, 0) closed at once while paused.
  Vec3 Scale() { return pop->transform().localScale(); }
  // A click sound is an object of its own that removes itself, so this counts the sounds still in
  // the game, not those ever played.
  int ClickSounds() { return static_cast<int>(game.rt().FindAll("ButtonClick").size()); }

  TestGame game;
  PopUpManager* pop = nullptr;
  FakeMenu* menu = nullptr;
};

// What went wrong with the saved progress, closed with OK; a long path keeps
// its end, the file's own name, within the line.
TEST_F(PopUpTest, StoreNoticesSayWhatHappenedWithOnlyOk) {
  using Kind = PrefsNotice::Kind;
  const std::string moved =
      "/home/player-with-a-long-name/.local/share/parkshift/prefs.sqlite3.broken-20261225-101500";
  struct Case {
    PrefsNotice notice;
    const char* top;
    std::string bottom;
  };
  // The first path has 89 characters and is cut to 40: three dots, a slash and the 36 of the file
  // name. The second has 15 and stays whole. The in-use notice shows a fixed sentence and leaves
  // its path out.
  const Case cases[] = {
      {{Kind::kReplaced, moved},
       "PROGRESS COULD NOT BE READ",
       ".../prefs.sqlite3.broken-20261225-101500"},
      {{Kind::kReplaced, "/tmp/p.broken-1"}, "PROGRESS COULD NOT BE READ", "/tmp/p.broken-1"},
      {{Kind::kInUse, "/tmp/p"}, "ALREADY RUNNING", "Nothing you do in this one will be saved."},
      {{Kind::kNotSaved, "/tmp/p"}, "PROGRESS WILL NOT BE SAVED", "/tmp/p"},
  };
  Build(/*withMenu=*/true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    pop->SetMessage(TB::yesNo, TM::insufficentCoins);  // a message with an action, before
    pop->ShowNotice(c.notice);
    game.Run(0.5f);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(pop->titleTxt->text, "OOPS!");
    EXPECT_EQ(pop->destTTxt->text, c.top);
    EXPECT_EQ(pop->destBTxt->text, c.bottom);
    EXPECT_LE(pop->destBTxt->text.size(), 52u);
    EXPECT_TRUE(pop->okGroup->activeSelf());
    EXPECT_FALSE(pop->yesNoGroup->activeSelf());
    EXPECT_EQ(pop->yesBtn->listenerCount(), 0u) << "the earlier message's action stayed";
    game.Click("okBtn");
    game.Run(0.5f);
    EXPECT_EQ(Scale().x, 0);
  }
}

TEST_F(PopUpTest, EachMessageWritesItsLinesAndOnePositiveAction) {
  // What the positive button leads to. Share and retry leave the pop-up open, with the share sheet
  // or the video panel shown as well; store, watch and close shrink it away.
  enum class Action { kShare, kStore, kWatch, kRetry, kClose };
  struct Case {
    TM type;
    const char *title, *top, *middle, *bottom;
    Action action;
  };
  const char* congrats = "CONGRATULATIONS!";
  const char* share = "Would you like to share about this with friends";
  const char* login = "You just reward 250 coins for first time login";
  const Case cases[] = {
      {TM::levelisUnlock_Succ, "AWESOME", congrats, "You just unlock a new Level", share,
       Action::kShare},
      {TM::playerIsUnlock_Succ, "AWESOME", congrats, "You just unlock a new Vehicle", share,
       Action::kShare},
      {TM::insufficentCoins, "OOPS!", "INSUFFICIENT COINS!", "You have insufficient Coins",
       "Would you like to get some Coins for free or purchase ?", Action::kStore},
      {TM::GetCoins_Succ, "AWESOME", congrats, "You just reward some Coins",
       "Would you like to get some more free Coins ?", Action::kWatch},
      {TM::GetGems_Succ, "AWESOME", congrats, "You just reward some Gems",
       "Would you like to get some more free GEMS ?", Action::kWatch},
      {TM::pleaseWait, "LOADING", "PLEASE WAIT!", "If Video don\u2019t load please click retry\n",
       "", Action::kRetry},
      {TM::insufficentGems, "OOPS!", "INSUFFICIENT GEMS!", "You have insufficient Gems",
       "Would you like to get some Gems for free or purchase ?", Action::kStore},
      {TM::facebookloginSucc, "AWESOME", congrats, login, "", Action::kClose},
      {TM::googleloginsucc, "AWESOME", congrats, login, "", Action::kClose},
      {TM::youtubsubsSucc, "AWESOME", congrats,
       "You just rewarded some 1,000 coins for subscribing our channel", "", Action::kClose},
  };
  Build(/*withMenu=*/true, /*withVideo=*/true);
  auto& facebook = game.rt().CreateObject("JFacebook").AddComponent<JFacebook>();
  GameObject& sheetPanel = game.rt().CreateObject("shareSheet");
  facebook.sheet = &sheetPanel.AddComponent<ShareSheet>();
  facebook.sheet->panel = &sheetPanel;
  facebook.sheet->Close();
  game.rt().CreateObject("JAllCalls").AddComponent<JAllCalls>();
  for (const Case& c : cases) {
    SCOPED_TRACE(PopUpManager::NameOf(c.type));
    // The bottom line is cleared even when the previous message had one.
    pop->destBTxt->text = "left over";
    const bool retry = c.action == Action::kRetry;
    pop->SetMessage(retry ? TB::retry : TB::yesNo, c.type);
    game.Run(0.5f);
    ASSERT_EQ(Scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(pop->titleTxt->text, c.title);
    EXPECT_EQ(pop->destTTxt->text, c.top);
    EXPECT_EQ(pop->destMTxt->text, c.middle);
    EXPECT_EQ(pop->destBTxt->text, c.bottom);
    // The order of the cases makes these counts tell: the retry message comes sixth, between two
    // that wire Yes, so a listener left on either button would be counted.
    EXPECT_EQ(pop->yesBtn->listenerCount(), retry ? 0u : 1u);
    EXPECT_EQ(pop->retryBtn->listenerCount(), retry ? 1u : 0u);

    log::Capture log;
    // The menu's counters run on through the loop, so the click is judged by the difference: the
    // second store message, for gems, takes shops from 1 to 2 and counts as 1.
    const int shops = menu->shops, watches = menu->watchForCoins;
    (retry ? pop->retryBtn : pop->yesBtn)->Click();
    game.Run(0.5f);
    const bool closes =
        c.action == Action::kStore || c.action == Action::kWatch || c.action == Action::kClose;
    EXPECT_EQ(Scale(), closes ? (Vec3{0, 0, 1}) : (Vec3{1, 1, 1}));
    EXPECT_EQ(facebook.sheet->isOpen(), c.action == Action::kShare);
    facebook.sheet->Close();
    EXPECT_EQ(log.Contains("PopUp Store"), c.action == Action::kStore);
    EXPECT_EQ(menu->shops - shops, c.action == Action::kStore ? 1 : 0);
    EXPECT_EQ(menu->watchForCoins - watches, c.action == Action::kWatch ? 1 : 0);
    EXPECT_EQ(game.IsActive("testVideoPanel"), retry);
    // Hidden directly, since the panel's close button would also report a watched video to the
    // menu. Left open, it would fail the next turn, which expects no video panel.
    if (TestRewardVideo::instance) TestRewardVideo::instance->panel->SetActive(false);
  }
}

TEST_F(PopUpTest, LayoutShowsOnlyTheGroupAskedFor) {
  struct Case {
    TB button;
    bool ok, yesNo, retry;
  };
  Build(false);
  // The same message goes with every layout, so the groups can depend on the button type alone. OK
  // comes again at the end to see that the retry layout is undone.
  for (const Case& c : {Case{TB::ok, true, false, false}, Case{TB::yesNo, false, true, false},
                        Case{TB::retry, false, false, true}, Case{TB::ok, true, false, false}}) {
    pop->SetMessage(c.button, TM::pleaseWait);
    EXPECT_EQ(pop->okGroup->activeSelf(), c.ok);
    EXPECT_EQ(pop->yesNoGroup->activeSelf(), c.yesNo);
    EXPECT_EQ(pop->retryBtn->gameObject().activeSelf(), c.retry);
  }
}

TEST_F(PopUpTest, ANewMessageReplacesThePositiveAction) {
  Build(true);
  pop->SetMessage(TB::yesNo, TM::insufficentCoins);
  pop->SetMessage(TB::yesNo, TM::playerIsUnlock_Succ);
  // One listener and not two: SetMessage drops the old action when it wires the new one, or a
  // click would run both.
  ASSERT_EQ(pop->yesBtn->listenerCount(), 1u);
  pop->yesBtn->Click();
  EXPECT_EQ(menu->shops, 0) << "the store action of the first message is gone";
  // OK and No keep the close the scene gave them.
  EXPECT_EQ(pop->okBtn->listenerCount(), 1u);
  EXPECT_EQ(pop->noBtn->listenerCount(), 1u);
}

TEST_F(PopUpTest, ATypeOutsideTheTableKeepsTheTextsAndWiresNothing) {
  Build(true);
  pop->SetMessage(TB::yesNo, TM::insufficentCoins);
  // Layout and listeners are handled even for a type with no entry: the OK group appears and the
  // coins message's store action goes, while its texts stay.
  pop->SetMessage(TB::ok, static_cast<TM>(7));
  EXPECT_EQ(pop->destMTxt->text, "You have insufficient Coins");
  EXPECT_EQ(pop->yesBtn->listenerCount(), 0u);
  EXPECT_TRUE(pop->okGroup->activeSelf());
}

TEST_F(PopUpTest, ClosingShrinksOverTheTweenOrAtOnceWhenPaused) {
  Build(false);
  pop->SetMessage(TB::ok, TM::youtubsubsSucc);
  game.Run(0.5f);
  pop->OnClosePopUP();
  game.Run(0.2f);
  // 0.2 s falls inside the shrink and 0.5 s after its end, so the size is read on the way and when
  // done.
  Vec3 mid = Scale();
  EXPECT_GT(mid.x, 0.0f);
  EXPECT_LT(mid.x, 1.0f);
  game.Run(0.3f);
  EXPECT_EQ(Scale(), (Vec3{0, 0, 1}));

  // Paused: tweens stand still, so both ways happen at once.
  game.rt().clock().timeScale = 0;
  pop->SetMessage(TB::ok, TM::youtubsubsSucc);
  EXPECT_EQ(Scale(), (Vec3{1, 1, 1})) << "a message shown while paused must be seen";
  pop->OnClosePopUP();
  // Closing at once zeroes z as well, where the tween leaves it at 1. The second that follows
  // shows that no leftover tween changes it later.
  EXPECT_EQ(Scale(), (Vec3{0, 0, 0}));
  game.Run(1);
  EXPECT_EQ(Scale(), (Vec3{0, 0, 0}));
}

TEST_F(PopUpTest, ClosingClicksOnlyWithTheSoundOn) {
  Build(false);
  for (auto [sound, clicks] : {std::pair{"On", 1}, {"Off", 0}}) {
    game.prefs().SetString("Sound", sound);
    pop->OnClosePopUP();
    EXPECT_EQ(ClickSounds(), clicks) << sound;
    // Without this wait the first turn's sound object could still be found in the second, which
    // expects 0.
    game.Run(1);  // the click removes itself
  }
}

TEST_F(PopUpTest, StoreAndWatchActionsCloseWithoutAMenu) {
  Build(false);
  for (TM type : {TM::insufficentCoins, TM::GetCoins_Succ, TM::GetGems_Succ}) {
    pop->SetMessage(TB::yesNo, type);
    game.Run(0.5f);
    pop->yesBtn->Click();
    game.Run(0.5f);
    EXPECT_EQ(Scale(), (Vec3{0, 0, 1})) << PopUpManager::NameOf(type);
  }
}

TEST_F(PopUpTest, ShowingTracesTheMessageByName) {
  std::vector<nlohmann::json> lines;
  trace::SetSink([&](const nlohmann::json& j) {
    if (j["ev"] == "popup") lines.push_back(j);
  });
  Build(false);
  pop->SetMessage(TB::yesNo, TM::insufficentCoins);
  // Taken down before the first assertion, because ASSERT_EQ returns early on failure and the sink
  // refers to `lines`, which ends with this function.
  trace::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["type"], "insufficentCoins");
}

TEST_F(PopUpTest, LevelSceneCarriesThePopUp) {
  // Build is not called, so `pop` stays null and the pop-up is reached through the static
  // instance.
  game.Load("InGame");
  ASSERT_NE(PopUpManager::instance, nullptr);
  EXPECT_EQ(PopUpManager::instance->gameObject().parent()->name(), "canvasPages");
}

}  // namespace
}  // namespace ps
