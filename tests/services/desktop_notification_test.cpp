// A scheduled notification all the way to the desktop: JNotification on the
// D-Bus service, a session bus of the test's own and a listener on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/runtime.h"
#include "platform/notify/dbus_notifications.h"
#include "services/j_notification.h"
#include "tests/platform/notify/bus_fixture.h"
#include "tests/support/skip_unless_ci.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// The reminder's time runs on the game's date, which the test moves by hand, so the 30 seconds
// pass without waiting for them.
TEST(DesktopNotification, AReminderReachesTheDesktopWhenDue) {
  if (access(test::kDaemon, X_OK) != 0) PS_SKIP_UNLESS_CI("no dbus-daemon");
  std::string dir = (fs::temp_directory_path() / "parkshift-desktop-XXXXXX").string();
  // mkdtemp writes the final name over the six X's in place, so `dir` has to be a writable string
  // and holds the real path afterwards.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  {
    test::SessionBus bus(dir);
    ASSERT_FALSE(bus.address().empty());
    test::Listener listener(bus.address());
    ASSERT_TRUE(listener.up());
    // The listener is already up, so no call can go out before it listens. The service is declared
    // before `game` and so outlives it, even when an ASSERT leaves the block early.
    auto service = DbusNotifications::Connect(bus.address());

    testing::TestGame game;
    game.rt().SetNotifications(service.get());
    GameObject& o = game.rt().CreateObject("JNotification");
    // The object stays inactive until showNotification is set, so the component finds the field
    // filled in when it is switched on.
    o.SetActive(false);
    auto& n = o.AddComponent<JNotification>();
    n.showNotification = true;
    o.SetActive(true);
    n.InitializeNotification();
    n.SetNotification(0, 0, 30, "Today Reward", "Today Reward is available Tap to play and claim",
                      "game_reward");
    game.Run(1.5f);
    // Flushing before the listener is read keeps a call still on its way from passing for no call
    // at all.
    service->Flush();
    EXPECT_TRUE(listener.calls().empty()) << "not before its time";

    game.date().Advance(30);
    game.Run(1.5f);
    service->Flush();
    const auto calls = listener.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, "Today Reward");
    EXPECT_EQ(calls[0].body, "Today Reward is available Tap to play and claim");
    // The channel was given as "game_reward", but the desktop gets its display name. at() throws
    // if the hint is missing, which also fails the test.
    EXPECT_EQ(calls[0].hints.at("x-parkshift-channel-name"), "Rewards");
    game.rt().SetNotifications(nullptr);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps
