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
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";

// A bus that lets anyone own any name, and no services to start.
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// dbus-daemon on a config of the test's own; its address from its first line.
class SessionBus {
 public:
  explicit SessionBus(const fs::path& dir) {
    const fs::path config = dir / "bus.conf";
    std::ofstream(config) << kConfig;
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const std::string arg = "--config-file=" + config.string();
      execl(kDaemon, kDaemon, arg.c_str(), "--nofork", "--print-address", nullptr);
      _exit(127);
    }
    close(out[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(out[0]);
  }
  ~SessionBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// Owns the service's name on the bus and records each Notify.
class Listener {
 public:
  struct Call {
    std::string app, icon, summary, body;
    std::map<std::string, std::string> hints;
    int timeout = 0;
  };

  explicit Listener(const std::string& address) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, address.c_str()) < 0 ||
        sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0 ||
        sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/Notifications",
                                 "org.freedesktop.Notifications", kVtable, this) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) {
      sd_bus_unref(bus);
      return;
    }
    bus_ = bus;
    thread_ = std::thread([this] {
      while (!stop_) {
        if (sd_bus_process(bus_, nullptr) > 0) continue;
        sd_bus_wait(bus_, 50'000);
      }
    });
  }
  ~Listener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    sd_bus_flush_close_unref(bus_);
  }
  bool up() const { return bus_ != nullptr; }
  std::vector<Call> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
    Call call;
    const char *app, *icon, *summary, *body;
    std::uint32_t replaces;
    int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    if (r < 0) return r;
    call = {app, icon, summary, body, {}, 0};
    if ((r = sd_bus_message_skip(m, "as")) < 0) return r;
    if ((r = sd_bus_message_enter_container(m, 'a', "{sv}")) < 0) return r;
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
      const char* key;
      sd_bus_message_read(m, "s", &key);
      const char* value = "";
      if (sd_bus_message_enter_container(m, 'v', "s") > 0) {
        sd_bus_message_read(m, "s", &value);
        sd_bus_message_exit_container(m);
      } else {
        sd_bus_message_skip(m, "v");
      }
      call.hints[key] = value;
      sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
    std::int32_t timeout;
    if ((r = sd_bus_message_read(m, "i", &timeout)) < 0) return r;
    call.timeout = timeout;
    auto* l = static_cast<Listener*>(self);
    std::lock_guard lock(l->mutex_);
    l->calls_.push_back(call);
    return sd_bus_reply_method_return(m, "u", static_cast<std::uint32_t>(l->calls_.size()));
  }
  static int OnInfo(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "ssss", "listener", "test", "0", "1.2");
  }
  static constexpr sd_bus_vtable kVtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetServerInformation", "", "ssss", OnInfo, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END};

  sd_bus* bus_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Call> calls_;
};

class DbusNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kDaemon, X_OK) != 0) PS_SKIP_UNLESS_CI("no dbus-daemon");
    std::string dir = (fs::temp_directory_path() / "parkshift-dbus-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    bus_ = std::make_unique<SessionBus>(dir_);
    ASSERT_FALSE(bus_->address().empty()) << "dbus-daemon gave no address";
  }
  void TearDown() override {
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
  Listener listener(bus_->address());
  ASSERT_TRUE(listener.up());
  auto service = DbusNotifications::Connect(bus_->address());
  service->Flush();
  ASSERT_TRUE(service->available());
  service->RegisterChannel({"game_reward", "Rewards", "Reward Notification"});
  service->RegisterChannel({"game_engagement", "Default", "Default Notification"});
  EXPECT_TRUE(service->Show(Reminder()));
  service->Flush();

  const auto calls = listener.calls();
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
  log::Capture capture;
  auto service = DbusNotifications::Connect(bus_->address());
  service->Flush();
  EXPECT_FALSE(service->available());
  EXPECT_FALSE(service->Show(Reminder()));
  EXPECT_FALSE(service->Show(Reminder()));
  int lines = 0;
  for (const auto& line : capture.lines())
    lines += line.find("desktop notifications off") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(DbusNotificationsNoBus, NoBusAtTheAddressMeansNoService) {
  auto service = DbusNotifications::Connect("unix:path=/nonexistent/parkshift-bus");
  service->Flush();
  EXPECT_FALSE(service->available());
  EXPECT_FALSE(service->Show({}));
}

}  // namespace
}  // namespace ps
