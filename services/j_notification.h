// Toasts and local notifications. Only the toast is here so far.
#pragma once

#include <string>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JNotification : public Component, public Published<JNotification> {
 public:
  void ToastMessage(const std::string& msg);
  void SetNotification(int hours, int minute, int seconds, const std::string& title,
                       const std::string& msg, const std::string& notificationId);
  void SetEngagementNotification();
};

}  // namespace ps
