// Toasts and local notifications. Notifications are scheduled in the
// runtime's schedule (the progress database in the app) and shown through
// its notification service when they come due while the game runs; one
// that came due while the game was closed is reported expired at the next
// start and not shown. Without a service the schedule is kept all the same
// and each step is traced as "notify".
#pragma once

#include <optional>
#include <string>

#include "core/component.h"
#include "core/date_time.h"
#include "core/notification_schedule.h"
#include "core/published.h"

namespace ps {

class JNotification : public Component, public Published<JNotification> {
 public:
  static constexpr const char* rewardID = "game_reward";
  static constexpr const char* engageMentID = "game_engagement";
  // Due notifications are looked for this often (real seconds).
  static constexpr double kCheckSeconds = 1.0;

  bool isInitialize = false;
  // The configuration's notification switch; the ad controller sets it
  // before it activates this object. Toasts do not depend on it.
  bool showNotification = false;

  void Awake() override;
  void Update() override;

  void InitializeNotification();
  void SetNotification(int hours, int minute, int seconds, const std::string& title,
                       const std::string& msg, const std::string& notificationId);
  void SetEngagementNotification();
  void SendNotification(const std::string& title, const std::string& body,
                        const LocalDateTime& deliveryTime, std::optional<int> badgeNumber,
                        bool reschedule, const std::string& channelId, const std::string& smallIcon,
                        const std::string& largeIcon);
  void ToastMessage(const std::string& msg);

  // The service's events; neither leads to any action beyond the trace.
  void OnNotificationDelivered(const PendingNotification& n, bool shown);
  void OnNotificationExpired(const PendingNotification& n);

 private:
  // Shows what is due now; at the first activation what is due already
  // came due while the game was closed and is expired instead.
  void CheckDue(bool atStart);

  double nextCheck_ = 0;
};

}  // namespace ps
