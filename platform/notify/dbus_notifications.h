// Notifications on the desktop's notification service
// (org.freedesktop.Notifications on the session bus, through sd-bus). The
// bus is spoken to on a thread of its own, so a slow or absent service
// never holds up a frame; a service that refuses (none owns the name, the
// call fails) is logged once and taken as absent from then on.
#pragma once

#include <memory>
#include <string>

#include "core/notification_service.h"

namespace ps {

class DbusNotifications : public NotificationService {
 public:
  // Connects to the bus at `address` (empty: the user's session bus) and
  // asks the service who it is. Never throws; with no bus, available() is
  // false.
  static std::unique_ptr<DbusNotifications> Connect(const std::string& address = "");
  ~DbusNotifications() override;

  bool available() const override;
  void RegisterChannel(const NotificationChannel& channel) override;
  bool Show(const PendingNotification& n) override;

  // Waits until what was handed over has reached the bus (or failed).
  void Flush();

  struct Worker;

 private:
  DbusNotifications() = default;
  std::unique_ptr<Worker> worker_;
};

}  // namespace ps
