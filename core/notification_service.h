// The desktop's notification service as the game's notifications reach it:
// channels, and a notification shown now. Scheduling is the game's own (the
// service has no delivery times); platform/notify talks D-Bus.
#pragma once

#include <string>

#include "core/notification_schedule.h"

namespace ps {

struct NotificationChannel {
  std::string id, name, description;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // False when nothing can show a notification (headless, no session bus):
  // the game keeps its schedule and only traces what comes due.
  virtual bool available() const = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Hands `n` to the service to be shown now; false when it could not.
  virtual bool Show(const PendingNotification& n) = 0;
};

// The runtime's own: no service.
class NoNotificationService : public NotificationService {
 public:
  bool available() const override { return false; }
  void RegisterChannel(const NotificationChannel&) override {}
  bool Show(const PendingNotification&) override { return false; }
};

}  // namespace ps
