// The schedule across a restart, on the real progress database: what came
// due while the game was closed is expired at the next start, not shown;
// what is still ahead is shown when its time comes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/runtime.h"
#include "core/trace.h"
#include "platform/store/sqlite_prefs.h"
#include "platform/store/sqlite_schedule.h"
#include "services/j_notification.h"
#include "tests/services/recording_notifications.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using testing::RecordingNotifications;
using testing::TestGame;

// One run of the game on the file: the store, the schedule and the
// notification object activated as the ad controller does.
struct GameRun {
  explicit GameRun(const std::string& path, LocalDateTime now) : store(SqlitePrefs::Open(path)) {
    schedule = std::make_unique<SqliteNotificationSchedule>(*store);
    game.date().Set(now);
    game.rt().SetPrefs(store.get());
    game.rt().SetNotificationSchedule(schedule.get());
    game.rt().SetNotifications(&service);
    GameObject& o = game.rt().CreateObject("JNotification");
    o.SetActive(false);
    notification = &o.AddComponent<JNotification>();
    notification->showNotification = true;
    o.SetActive(true);
  }
  ~GameRun() {
    game.rt().SetPrefs(nullptr);
    game.rt().SetNotificationSchedule(nullptr);
  }
  std::unique_ptr<SqlitePrefs> store;
  std::unique_ptr<SqliteNotificationSchedule> schedule;
  RecordingNotifications service;
  TestGame game;
  JNotification* notification = nullptr;
};

TEST(NotificationRestart, DueWhileClosedIsExpiredAtStartAndNotShownLate) {
  std::string dir = (fs::temp_directory_path() / "parkshift-restart-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/progress.db";
  std::vector<nlohmann::json> notifies;
  trace::SetSink([&](const nlohmann::json& j) {
    if (j["ev"] == "notify") notifies.push_back(j);
  });
  {
    GameRun first(path, {2026, 12, 22, 10, 0, 0});
    first.notification->SetEngagementNotification();  // 11:00 and 13:00
    first.game.Run(1.5f);
    EXPECT_TRUE(first.service.shown.empty());
  }
  notifies.clear();
  {
    GameRun second(path, {2026, 12, 22, 12, 0, 0});  // closed from 10:00 to 12:00
    EXPECT_EQ(second.store->GetInt("IsNotificationSet"), 1);
    ASSERT_EQ(notifies.size(), 1u);
    EXPECT_EQ(notifies[0]["title"], "More Levels!");
    EXPECT_EQ(notifies[0]["expired"], true);
    second.game.Run(1.5f);
    EXPECT_TRUE(second.service.shown.empty()) << "not shown late";
    second.game.date().Set({2026, 12, 22, 13, 0, 0});
    second.game.Run(1.5f);
    ASSERT_EQ(second.service.shown.size(), 1u);
    EXPECT_EQ(second.service.shown[0].title, "Get More Reward!");
  }
  {
    GameRun third(path, {2026, 12, 23, 9, 0, 0});
    EXPECT_TRUE(third.schedule->All().empty()) << "nothing left over in the file";
  }
  trace::SetSink(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps
