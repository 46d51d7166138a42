/*
 * Hands desktop notifications from the main thread to a worker thread that makes blocking D-Bus
 * calls. Connect starts the worker and waits for the bus to open, but not for the service's first
 * answer. Show queues a job under the mutex and wakes the worker, which sends jobs in order with
 * the lock released. The first failed call sets a flag that makes Show return false and the worker
 * discard what is still queued. Log text goes back through a shared note, which the main thread
 * prints.
 */
#include "platform/notify/dbus_notifications.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "core/log.h"

namespace ps {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Microseconds, so a call blocks the worker for at most about 2 s.
constexpr std::uint64_t kCallTimeoutUsec = 2'000'000;
// Counts waiting jobs only: one already taken by the worker comes on top, so 65 can be pending.
constexpr std::size_t kMaxQueued = 64;

struct Job {
  PendingNotification n;
  // Looked up when the job is queued, so a later RegisterChannel does not change it.
  std::string channelName;
};

}  // namespace

struct DbusNotifications::Worker {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  std::map<std::string, std::string> channelNames;
  bool stop = false;
  // Starts true so that Flush also waits for the first question to the service.
  bool busy = true;  // until the service has been asked who it is
  std::atomic<bool> connected{false}, refused{false};
  std::thread thread;

  // The log is the main thread's: what this thread has to say waits here.
  std::string note;

  // Takes the mutex, so call it without the lock held. The exchange lets only the first failure
  // write the note.
  void Refuse(const std::string& why) {
    if (refused.exchange(true)) return;
    std::lock_guard lock(mutex);
    note = "desktop notifications off: " + why + "; notifications are only traced";
  }
  // On the main thread.
  void Say() {
    std::string text;
    {
      std::lock_guard lock(mutex);
      text.swap(note);
    }
    // Many desktops have no notification service: not worth a console line.
    if (!text.empty()) log::Debug(text);
  }

  // Opens the bus on this thread, which alone uses it from then on.
  sd_bus* Open(const std::string& address) {
    sd_bus* bus = nullptr;
    int r;
    if (address.empty()) {
      r = sd_bus_open_user(&bus);
    } else {
      r = sd_bus_new(&bus);
      if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
      // Marks this as a connection to a message bus, so that starting it performs the Hello
      // handshake; it must come before the start.
      if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
      if (r >= 0) r = sd_bus_start(bus);
    }
    if (r < 0) {
      sd_bus_unref(bus);
      std::lock_guard lock(mutex);
      note = std::string("no session bus (") + strerror(-r) + "): notifications are only traced";
      return nullptr;
    }
    sd_bus_set_method_call_timeout(bus, kCallTimeoutUsec);
    return bus;
  }

  void Ask(sd_bus* bus) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int r = sd_bus_call_method(bus, kService, kPath, kService, "GetServerInformation", &error,
                                     &reply, "");
    if (r < 0) Refuse(error.message ? error.message : strerror(-r));
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
  }

  void Send(sd_bus* bus, const Job& job) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const PendingNotification& n = job.n;
    // After the body come 0 actions, then 3 hints, each a key, its type "s" and a value. The 3
    // must match the hints passed, since the varargs are read by that count. The final -1 leaves
    // the expiry to the service.
    const int r = sd_bus_call_method(
        bus, kService, kPath, kService, "Notify", &error, &reply, "susssasa{sv}i", "ParkShift", 0u,
        n.smallIcon.c_str(), n.title.c_str(), n.body.c_str(), 0, 3, "x-parkshift-channel", "s",
        n.channel.c_str(), "x-parkshift-channel-name", "s", job.channelName.c_str(),
        "x-parkshift-group", "s", n.group.c_str(), -1);
    if (r < 0) Refuse(error.message ? error.message : strerror(-r));
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
  }

  void Run(std::string address, std::promise<void> opened) {
    sd_bus* bus = Open(address);
    connected = bus != nullptr;
    // Set after `connected`, so Connect returns with that flag already settled.
    opened.set_value();
    if (bus) Ask(bus);
    std::unique_lock lock(mutex);
    busy = false;
    idle.notify_all();
    for (;;) {
      wake.wait(lock, [&] { return stop || !jobs.empty(); });
      // Stop alone does not end the loop: queued jobs are taken first.
      if (jobs.empty()) break;  // stopping with nothing left
      Job job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      // Unlocked during the call, so Show and RegisterChannel need not wait for a slow service.
      lock.unlock();
      if (bus && !refused) Send(bus, job);
      lock.lock();
      busy = false;
      idle.notify_all();
    }
    idle.notify_all();
    lock.unlock();
    if (bus) sd_bus_flush_close_unref(bus);
  }
};

std::unique_ptr<DbusNotifications> DbusNotifications::Connect(const std::string& address) {
  std::unique_ptr<DbusNotifications> out(new DbusNotifications());
  out->worker_ = std::make_unique<Worker>();
  std::promise<void> opened;
  auto done = opened.get_future();
  Worker* w = out->worker_.get();
  w->thread =
      std::thread([w, address, p = std::move(opened)]() mutable { w->Run(address, std::move(p)); });
  done.wait();
  w->Say();
  return out;
}

// Blocks until the queue is drained. A timed-out call counts as a refusal, so the jobs behind it
// are dropped without waiting.
DbusNotifications::~DbusNotifications() {
  if (!worker_) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  worker_->wake.notify_all();
  worker_->thread.join();
}

// Can be true just after Connect and turn false once the service's first answer fails.
bool DbusNotifications::available() const {
  worker_->Say();
  return worker_->connected && !worker_->refused;
}

void DbusNotifications::RegisterChannel(const NotificationChannel& channel) {
  std::lock_guard lock(worker_->mutex);
  worker_->channelNames[channel.id] = channel.name;
}

// True means queued, not shown: a later failure is not reported for this notification.
bool DbusNotifications::Show(const PendingNotification& n) {
  if (!available()) return false;
  {
    std::lock_guard lock(worker_->mutex);
    if (worker_->jobs.size() >= kMaxQueued) {
      log::ErrorOnce("notify.queue", "desktop notifications: too many waiting; one dropped");
      return false;
    }
    auto name = worker_->channelNames.find(n.channel);
    worker_->jobs.push_back({n, name == worker_->channelNames.end() ? n.channel : name->second});
  }
  worker_->wake.notify_all();
  return true;
}

void DbusNotifications::Flush() {
  std::unique_lock lock(worker_->mutex);
  // Both conditions are needed, because a job being sent has already left the queue.
  worker_->idle.wait(lock, [&] { return worker_->jobs.empty() && !worker_->busy; });
}

}  // namespace ps
