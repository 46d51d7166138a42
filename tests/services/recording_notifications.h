// A notification service that records what reached it.
#pragma once

#include <string>
#include <vector>

#include "core/notification_service.h"

namespace ps::testing {

class RecordingNotifications : public NotificationService {
 public:
  // Set to false to act as a platform without notifications.
  bool up = true;
  std::vector<NotificationChannel> channels;
  std::vector<PendingNotification> shown;

  bool available() const override { return up; }
  void RegisterChannel(const NotificationChannel& c) override { channels.push_back(c); }
  // Records whatever the value of up, so an empty list shows that the caller asked available()
  // first.
  bool Show(const PendingNotification& n) override {
    shown.push_back(n);
    return true;
  }
};

}  // namespace ps::testing
