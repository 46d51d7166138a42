// The desktop notifications for real: a session bus of the test's own
// (dbus-daemon) and a listener owning org.freedesktop.Notifications that
// records every Notify call it answers.
#include "platform/notify/dbus_notifications.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"
#include "tests/platform/notify/bus_fixture.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using test::kDaemon;
using test::Listener;
using test::SessionBus;

class DbusNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kDaemon, X_OK) != 0) PS_SKIP_UNLESS_CI("no dbus-daemon");
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string dir = (fs::temp_directory_path() / "parkshift-dbus-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Set only once the directory exists; TearDown takes an empty dir_ as nothing to remove.
    dir_ = dir;
    bus_ = std::make_unique<SessionBus>(dir_);
    ASSERT_FALSE(bus_->address().empty()) << "dbus-daemon gave no address";
  }
  void TearDown() override {
    // The daemon is stopped before the directory holding its config goes. After a SetUp that ended
    // early bus_ is null and this does nothing.
    bus_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  static PendingNotification Reminder() {
    PendingNotification n;
    n.channel = n.group = "game_engagement";
    n.title = "More Levels!";
    n.body = "More Levels to Finish";
    return n;
  }

  fs::path dir_;
  std::unique_ptr<SessionBus> bus_;
};

TEST_F(DbusNotificationsTest, ANotificationReachesTheServiceWithItsChannel) {
  // The listener must own the name before Connect, or the service could be taken as absent.
  Listener listener(bus_->address());
  ASSERT_TRUE(listener.up());
  auto service = DbusNotifications::Connect(bus_->address());
  service->Flush();
  ASSERT_TRUE(service->available());
  // Two channels, with the one not used first, so the channel name checked below proves a lookup
  // by id: taking the first would give "Rewards".
  service->RegisterChannel({"game_reward", "Rewards", "Reward Notification"});
  service->RegisterChannel({"game_engagement", "Default", "Default Notification"});
  EXPECT_TRUE(service->Show(Reminder()));
  service->Flush();

  const auto calls = listener.calls();
  // An assert, since the lines below index calls[0].
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].app, "ParkShift");
  EXPECT_EQ(calls[0].summary, "More Levels!");
  EXPECT_EQ(calls[0].body, "More Levels to Finish");
  EXPECT_EQ(calls[0].hints.at("x-parkshift-channel"), "game_engagement");
  EXPECT_EQ(calls[0].hints.at("x-parkshift-channel-name"), "Default");
  EXPECT_EQ(calls[0].hints.at("x-parkshift-group"), "game_engagement");
  EXPECT_EQ(calls[0].timeout, -1) << "the service's own time";
}

TEST_F(DbusNotificationsTest, ABusWithoutTheServiceIsLoggedOnceAndTakenAsAbsent) {
  // Made before Connect, so a line logged while connecting is counted too.
  log::Capture capture;
  // No Listener here: the bus answers, but nobody owns the name and the config offers no service
  // to start.
  auto service = DbusNotifications::Connect(bus_->address());
  service->Flush();
  EXPECT_FALSE(service->available());
  EXPECT_FALSE(service->Show(Reminder()));
  // The second Show is what tests "once": a line for each refused Show would make the count at
  // least 2.
  EXPECT_FALSE(service->Show(Reminder()));
  int lines = 0;
  for (const auto& line : capture.lines())
    lines += line.find("desktop notifications off") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A plain TEST without the fixture, as it needs no dbus-daemon and so runs where the others
// cannot.
TEST(DbusNotificationsNoBus, NoBusAtTheAddressMeansNoService) {
  auto service = DbusNotifications::Connect("unix:path=/nonexistent/parkshift-bus");
  service->Flush();
  EXPECT_FALSE(service->available());
  // Even an empty notification is refused with false, not queued for later.
  EXPECT_FALSE(service->Show({}));
}

}  // namespace
}  // namespace ps
