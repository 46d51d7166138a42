/*
 * Runs JNotification against an in-memory schedule and a recording service, and checks what is
 * scheduled, shown, expired and traced. The fixture hooks both doubles into the game's runtime and
 * collects the "notify" trace events; a test then activates the component, schedules, moves the
 * date and runs frames. Both steps are needed for a delivery: the date makes an entry due, and the
 * frames let the component notice it. The expected times count from the test game's start at
 * 10:00:00 on 2026-12-22.
 */
#include "services/j_notification.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/trace.h"
#include "data/pref_set_up_manager.h"
#include "rewards/daily_reward.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"
#include "tests/services/recording_notifications.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::RecordingNotifications;
using testing::TestGame;

struct Entry {
  std::string channel, group, title, at;
  // Lets whole lists of entries be compared with one EXPECT_EQ, so a missing, extra or reordered
  // entry fails the test.
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Entry.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{" << e.channel << ", " << e.group << ", " << e.title << ", " << e.at << "}";
}

class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() {
    game.rt().SetNotificationSchedule(&schedule);
    game.rt().SetNotifications(&service);
    trace::SetSink([this](const nlohmann::json& j) {
      if (j["ev"] == "notify") notifies.push_back(j);
    });
  }
  // The sink captures this fixture. The destructor body runs before the members are destroyed, so
  // nothing traced during teardown is pushed into a dead vector.
  ~NotificationTest() override { trace::SetSink(nullptr); }

  // The object as the ad controller starts it: switch set, then activated.
  JNotification& Activate(bool switchOn = true) {
    GameObject& o = game.rt().CreateObject("JNotification");
    // Inactive while the component is added, so that the switch is already set when activation
    // reads it.
    o.SetActive(false);
    auto& n = o.AddComponent<JNotification>();
    n.showNotification = switchOn;
    o.SetActive(true);
    n.InitializeNotification();
    return n;
  }
  std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (const auto& e : schedule.All())
      out.push_back({e.channel, e.group, e.title, FormatDateTime(e.at)});
    return out;
  }

  TestGame game;  // 2026-12-22 10:00:00
  MemoryNotificationSchedule schedule;
  RecordingNotifications service;
  std::vector<nlohmann::json> notifies;
};

TEST_F(NotificationTest, DailyClaimSchedulesTheRewardAndTheTwoReminders) {
  game.rt().scenes().Register("Daily", [](Runtime& rt) {
    UiBuilder ui(rt);
    BuildDailyRewardPanel(ui, ui.Canvas("canvas"));
  });
  game.rt().CreateObject("PrefSetUpManager").AddComponent<PrefSetUpManager>();
  // With the flag at 1 a plain SetEngagementNotification adds nothing, as the rules test below
  // shows. The two reminders expected here therefore prove that a claim schedules them again.
  game.prefs().SetInt("IsNotificationSet", 1);  // the reminders of an earlier claim
  game.Load("Daily");
  game.Run(1.5f);
  Activate();
  game.Click("claimButton1");
  game.Run(2);

  // Claimed at 10:00, the reminders come one and three hours later and the reward 24 hours later.
  EXPECT_EQ(Entries(),
            (std::vector<Entry>{
                {"game_engagement", "game_engagement", "More Levels!", "2026-12-22 11:00:00"},
                {"game_engagement", "game_engagement", "Get More Reward!", "2026-12-22 13:00:00"},
                {"game_reward", "game_reward", "Today Reward", "2026-12-23 10:00:00"},
            }));
  EXPECT_EQ(game.prefs().GetInt("IsNotificationSet"), 1);
  ASSERT_EQ(schedule.All().size(), 3u);
  EXPECT_EQ(schedule.All()[2].body, "Today Reward is available Tap to play and claim");
  EXPECT_FALSE(schedule.All()[2].reschedule);
  EXPECT_EQ(schedule.All()[2].badge, -1);
}

TEST_F(NotificationTest, SchedulingRules) {
  // One row of the table: the switch, the calls to make, and the schedule and IsNotificationSet
  // flag they leave. The action is a plain function pointer, so its lambda cannot capture
  // anything.
  struct Case {
    const char* name;
    bool switchOn;
    void (*act)(JNotification&);
    std::vector<Entry> expected;
    int flagAfter;
  };
  // The three numbers of SetNotification are hours, minutes and seconds from now: 0, 30, 5 gives
  // 10:30:05, and 13, 59, 60 makes 14 hours, which is midnight of the next day.
  const std::vector<Case> cases = {
      {"engagement twice without a claim schedules once",
       true,
       [](JNotification& n) {
         n.SetEngagementNotification();
         // The first call set the flag to 1, so this one finds the reminders already scheduled and
         // the list stays at two entries, not four.
         n.SetEngagementNotification();
       },
       {{"game_engagement", "game_engagement", "More Levels!", "2026-12-22 11:00:00"},
        {"game_engagement", "game_engagement", "Get More Reward!", "2026-12-22 13:00:00"}},
       1},
      {"an empty channel posts in the reward group",
       true,
       [](JNotification& n) { n.SetNotification(0, 30, 5, "T", "B", ""); },
       {{"game_reward", "game_reward", "T", "2026-12-22 10:30:05"}},
       0},
      {"hours, minutes and seconds add up across midnight",
       true,
       [](JNotification& n) { n.SetNotification(13, 59, 60, "T", "B", "game_engagement"); },
       {{"game_engagement", "game_engagement", "T", "2026-12-23 00:00:00"}},
       0},
      {"switch off: nothing, the flag untouched",
       false,
       [](JNotification& n) {
         n.SetNotification(24, 0, 0, "T", "B", "game_reward");
         n.SetEngagementNotification();
       },
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A game, schedule and service for each case, so that neither the flag nor an entry carries
    // over from the row before.
    TestGame fresh;
    MemoryNotificationSchedule own;
    RecordingNotifications svc;
    fresh.rt().SetNotificationSchedule(&own);
    fresh.rt().SetNotifications(&svc);
    GameObject& o = fresh.rt().CreateObject("JNotification");
    o.SetActive(false);
    auto& n = o.AddComponent<JNotification>();
    n.showNotification = c.switchOn;
    o.SetActive(true);
    // InitializeNotification is not called here as it is in Activate, so the channels counted
    // below come from the activation or from the calls of the case itself.
    c.act(n);
    std::vector<Entry> got;
    for (const auto& e : own.All())
      got.push_back({e.channel, e.group, e.title, FormatDateTime(e.at)});
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(fresh.prefs().GetInt("IsNotificationSet"), c.flagAfter);
    EXPECT_EQ(svc.channels.size(), c.switchOn ? 2u : 0u);
  }
}

TEST_F(NotificationTest, ChannelsAreRegisteredOnceRewardFirst) {
  JNotification& n = Activate();
  // Activation, the call inside Activate, this one and the scheduling below could each register
  // the channels; the service must still see just two.
  n.InitializeNotification();
  n.SetNotification(1, 0, 0, "T", "B", "game_reward");
  ASSERT_EQ(service.channels.size(), 2u);
  EXPECT_EQ(service.channels[0].id, "game_reward");
  EXPECT_EQ(service.channels[0].name, "Rewards");
  EXPECT_EQ(service.channels[0].description, "Reward Notification");
  EXPECT_EQ(service.channels[1].id, "game_engagement");
  EXPECT_EQ(service.channels[1].name, "Default");
  EXPECT_EQ(service.channels[1].description, "Default Notification");
  EXPECT_TRUE(n.isInitialize);
}

TEST_F(NotificationTest, ShownWhenDueWhileRunning) {
  JNotification& n = Activate();
  n.SetNotification(0, 0, 30, "Soon", "B", "game_reward");
  n.SetNotification(0, 5, 0, "Later", "B", "game_reward");
  // The date is now 10:00:29, one second short. Running frames does not move it, or the 1.5
  // seconds below would carry it past 10:00:30.
  game.date().Advance(29);
  game.Run(1.5f);
  EXPECT_TRUE(service.shown.empty()) << "not before its time";
  game.date().Advance(1);
  game.Run(1.5f);
  ASSERT_EQ(service.shown.size(), 1u);
  EXPECT_EQ(service.shown[0].title, "Soon");
  EXPECT_EQ(service.shown[0].channel, "game_reward");
  ASSERT_EQ(schedule.All().size(), 1u) << "a shown notification leaves the schedule";
  EXPECT_EQ(schedule.All()[0].title, "Later");
  ASSERT_FALSE(notifies.empty());
  // Scheduling traces an event too, so the delivery is the last one, not the first.
  const auto& last = notifies.back();
  EXPECT_EQ(last["title"], "Soon");
  EXPECT_EQ(last["at"], "2026-12-22 10:00:30");
  EXPECT_EQ(last["delivered"], true);
  EXPECT_EQ(last["shown"], true);
}

TEST_F(NotificationTest, WithoutAServiceTheScheduleIsKeptAndTraced) {
  // The entry is still delivered when due and leaves the schedule, but the service gets no Show
  // call; the trace tells the two apart with delivered true and shown false.
  service.up = false;
  JNotification& n = Activate();
  n.SetNotification(0, 0, 10, "Soon", "Body", "game_engagement");
  game.date().Advance(10);
  game.Run(1.5f);
  EXPECT_TRUE(service.shown.empty());
  EXPECT_TRUE(schedule.All().empty());
  ASSERT_EQ(notifies.size(), 2u);
  EXPECT_EQ(notifies[0]["scheduled"], true);
  // The whole object is compared, so an added or missing field fails. The time stamp is copied
  // from the event itself because its value is not under test.
  EXPECT_EQ(notifies[1], (nlohmann::json{{"t", notifies[1]["t"]},
                                         {"ev", "notify"},
                                         {"channel", "game_engagement"},
                                         {"title", "Soon"},
                                         {"body", "Body"},
                                         {"at", "2026-12-22 10:00:10"},
                                         {"delivered", true},
                                         {"shown", false}}));
}

TEST_F(NotificationTest, DueWhileClosedIsExpiredAtTheNextStartNotShown) {
  PendingNotification past;
  past.channel = past.group = "game_reward";
  past.title = "Missed";
  past.at = {2026, 12, 22, 9, 0, 0};
  PendingNotification future = past;
  future.title = "Ahead";
  future.at = {2026, 12, 22, 10, 0, 20};
  // Put straight into the schedule before the component exists, as an earlier run would have left
  // them: one an hour overdue, one 20 seconds ahead.
  schedule.Add(past);
  schedule.Add(future);

  Activate();
  // No frame has run yet, so the overdue entry is expired by the activation itself.
  ASSERT_EQ(notifies.size(), 1u);
  EXPECT_EQ(notifies[0]["title"], "Missed");
  EXPECT_EQ(notifies[0]["expired"], true);
  game.date().Advance(20);
  game.Run(1.5f);
  ASSERT_EQ(service.shown.size(), 1u);
  EXPECT_EQ(service.shown[0].title, "Ahead");
  EXPECT_TRUE(schedule.All().empty());
}

}  // namespace
}  // namespace ps
