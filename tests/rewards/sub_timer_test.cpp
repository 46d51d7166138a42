/*
 * Checks the countdown that shows the time left until a stored moment and sends a message to its
 * own object once that moment is reached. Two clocks matter: game.Run moves real time, which
 * decides when the label is refreshed, while the fake date, moved with Advance, decides how much
 * time is left. Running the game therefore does not shorten a countdown by itself.
 */
#include "rewards/sub_timer.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/date_time.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

// Hears the timer's message as the daily reward does.
class Receiver : public Component {
 public:
  void Gain() { ++gains; }
  // The timer reaches Gain by message name, so the string has to match what it sends; the receiver
  // sits on the timer's own object.
  const MethodTable* Methods() const override {
    static const MethodTable table{{"GainSomethingByTime", Bind<&Receiver::Gain>()}};
    return &table;
  }
  int gains = 0;
};

class SubTimerTest : public ::testing::Test {
 protected:
  SubTimerTest() {
    Runtime::BuildScope scope(game.rt());
    GameObject& o = game.rt().CreateObject("timer");
    receiver = &o.AddComponent<Receiver>();
    timer = &o.AddComponent<SubTimer>();
    timer->prefString = "NextTime";
    timer->dicKeyType = "own";
    timer->keys = {"own"};
    timer->text = "{0}";
    timer->useTextSystem = true;
    timer->emptyText = "READY";
    timer->updateDelay = 1;
    label = &game.rt().CreateObject("label").AddComponent<Text>();
    // A text the timer does not produce: while it reads "placed", no refresh has happened.
    label->text = "placed";
    timer->timeTextUI = label;
  }
  // Stores the next time `seconds` from the fake now; none removes the key.
  void StoreIn(std::optional<long long> seconds) {
    if (seconds)
      game.prefs().SetString("NextTime", FormatDateTime(AddSeconds(game.date().Now(), *seconds)));
    else
      game.prefs().DeleteKey("NextTime");
  }
  std::string Stored() { return game.prefs().GetString("NextTime"); }

  TestGame game;
  Receiver* receiver = nullptr;
  SubTimer* timer = nullptr;
  Text* label = nullptr;
};

TEST_F(SubTimerTest, LabelShowsMinutesAndSecondsOrDays) {
  struct Case {
    std::optional<long long> in;  // none: no stored time
    bool textSystem;
    const char* label;
    int gains;
  };
  // Days are whole and drop the rest: 266400 s gives 3, and the 2 hours are lost. Below a day just
  // minutes and seconds appear, so 86399 s reads 59:59. With the text system off a running timer
  // shows nothing, yet a due one still writes the empty text and sends its message.
  const Case cases[] = {
      {30, true, "00:30", 0},
      {3 * 86400 + 2 * 3600, true, "3 Days", 0},
      {86400, true, "1 Days", 0},
      {3600 + 5 * 60 + 9, true, "05:09", 0},  // the hours are not shown
      {86399, true, "59:59", 0},
      {30, false, "", 0},
      {0, true, "READY", 1},
      {-90, false, "READY", 1},
      {std::nullopt, true, "READY", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in ? std::to_string(*c.in) : "absent");
    StoreIn(c.in);
    timer->useTextSystem = c.textSystem;
    receiver->gains = 0;
    timer->UpdateLabel();
    EXPECT_EQ(label->text, c.label);
    EXPECT_EQ(receiver->gains, c.gains);
  }
}

TEST_F(SubTimerTest, RefreshesOncePerUpdateDelayOfRealTime) {
  StoreIn(30);
  game.Run(0.9f);
  EXPECT_EQ(label->text, "placed");
  game.Run(0.2f);
  EXPECT_EQ(label->text, "00:30");
  game.date().Advance(10);
  game.rt().clock().timeScale = 0;  // a paused game keeps counting down
  game.Run(0.5f);
  EXPECT_EQ(label->text, "00:30") << "no refresh before the delay";
  game.Run(0.5f);
  EXPECT_EQ(label->text, "00:20");
}

TEST_F(SubTimerTest, DueTimerRepeatsItsMessageUntilStartNextTime) {
  StoreIn(-60);
  // Refreshes fall at about 1, 2 and 3 s, each sending the message again since the stored time
  // stays in the past; the extra 0.05 s leaves room for the frame steps.
  game.Run(3.05f);
  EXPECT_EQ(receiver->gains, 3);
  EXPECT_EQ(label->text, "READY");

  timer->gameObject().SendMessage("StartNextTime");
  EXPECT_EQ(Stored(), "2026-12-22 10:30:00");  // the default period: 30 minutes
  game.Run(2);
  EXPECT_EQ(receiver->gains, 3);
  EXPECT_EQ(label->text, "30:00");
}

TEST_F(SubTimerTest, ContinuingTimerFiresOncePerPeriod) {
  timer->shouldContinuToNextTime = true;
  timer->minuteToGo = 0;
  timer->secondsToGo = 10;
  StoreIn(-5);
  game.Run(3.05f);
  EXPECT_EQ(receiver->gains, 1);
  // The period is counted from now, 10:00:00, and not from the time that passed: 9:59:55 plus 10 s
  // would have given 10:00:05. The two later refreshes find 10 s left and stay silent.
  EXPECT_EQ(Stored(), "2026-12-22 10:00:10");
  game.date().Advance(10);
  game.Run(1);
  EXPECT_EQ(receiver->gains, 2);
}

TEST_F(SubTimerTest, FinishTimeFiresAfterOneSecond) {
  StoreIn(3600);
  timer->FinishTime();
  EXPECT_EQ(Stored(), "2026-12-22 10:00:01");
  game.Run(1.05f);
  EXPECT_EQ(receiver->gains, 0);
  game.date().Advance(2);
  game.Run(1);
  EXPECT_EQ(receiver->gains, 1);
}

TEST_F(SubTimerTest, NoUpdateDelayNeverRefreshesNorFires) {
  // Zero switches the refresh off instead of making it run every frame.
  timer->updateDelay = 0;
  StoreIn(-60);
  game.Run(5);
  EXPECT_EQ(label->text, "placed");
  EXPECT_EQ(receiver->gains, 0);
}

TEST_F(SubTimerTest, LabelsComposeEveryKeyInOrder) {
  timer->text = "{0} | {1} | {2} | {3}";
  // Keys fill the placeholders by position: "own" is the time left, "other" a word looked up in
  // lootWords, and "unknown", found in neither, takes the empty text.
  timer->keys = {"own", "other", "unknown"};
  timer->emptyText = "-";
  timer->lootWords["other"] = [] { return std::string("x"); };
  Text& first = game.rt().CreateObject("first").AddComponent<Text>();
  Text& copy = game.rt().CreateObject("copy").AddComponent<Text>();
  timer->timeTextMesh = {&first, &copy};
  StoreIn(30);
  timer->UpdateLabel();
  // A placeholder with no key stays as written.
  EXPECT_EQ(label->text, "00:30 | x | - | {3}");
  EXPECT_EQ(first.text, label->text);
  EXPECT_EQ(copy.text, label->text);
}

}  // namespace
}  // namespace ps
