// A session bus of a test's own (dbus-daemon on a config that lets anyone
// own any name and starts no services) and a listener owning
// org.freedesktop.Notifications that records every Notify it answers.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ps::test {

inline constexpr const char* kDaemon = "/usr/bin/dbus-daemon";

// A bus that lets anyone own any name, and no services to start.
inline constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC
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
  // Blocks until the daemon prints a full line or closes its output. When the pipe, the fork or
  // the exec fails, address() stays empty, which is what callers check.
  explicit SessionBus(const std::filesystem::path& dir) {
    const std::filesystem::path config = dir / "bus.conf";
    // The temporary stream closes at the end of this statement, so the config is written out
    // before the daemon is started to read it.
    std::ofstream(config) << kConfig;
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const std::string arg = "--config-file=" + config.string();
      // --nofork keeps the daemon in the process whose pid the destructor signals; --print-address
      // writes to stdout, which is now the pipe.
      execl(kDaemon, kDaemon, arg.c_str(), "--nofork", "--print-address", nullptr);
      // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from
      // the test process.
      _exit(127);
    }
    // Without this the read loop would never see end of file if the child exits before printing a
    // newline.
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

  // The object is exported before the name is claimed, so whoever finds the name owned also finds
  // Notify there. Flags of 0 mean no queueing: a name already taken is a failure. On failure bus_
  // stays null, up() is false and no thread starts.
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
    // An sd-bus connection must not be used from two threads at once, so from here until the join
    // bus_ belongs to this thread.
    thread_ = std::thread([this] {
      while (!stop_) {
        // A positive result means something was handled and more may be queued, so process again
        // before waiting.
        if (sd_bus_process(bus_, nullptr) > 0) continue;
        // In microseconds: at most 50 ms pass before stop_ is looked at again.
        sd_bus_wait(bus_, 50'000);
      }
    });
  }
  ~Listener() {
    // The thread must have ended before the bus it uses is closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    sd_bus_flush_close_unref(bus_);
  }
  bool up() const { return bus_ != nullptr; }
  std::vector<Call> calls() {
    std::lock_guard lock(mutex_);
    // A copy made under the lock, so the caller's list stays put while the bus thread appends.
    return calls_;
  }

 private:
  // Reads the arguments strictly in the order of the signature in kVtable; the two must change
  // together. A negative return makes sd-bus answer with an error, and the call is not recorded.
  static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
    Call call;
    const char *app, *icon, *summary, *body;
    std::uint32_t replaces;
    int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    if (r < 0) return r;
    // The pointers read above belong to the message; the assignment copies the text into strings
    // that outlive it.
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
        // A hint that is not a string, such as a byte, is stepped over to keep the read position
        // right, and is recorded as an empty string.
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
    // The count after the push serves as the id: 1 for the first call, 2 for the second. Replying
    // after recording means a client holding its answer can count on finding the call in calls().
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

}  // namespace ps::test
