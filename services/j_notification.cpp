/*
 * Puts local notifications into the runtime's schedule and takes them out again when they come
 * due. SetNotification and SetEngagementNotification work out the delivery times and pass them to
 * SendNotification, which stores and traces the entry. Update polls the same schedule through
 * CheckDue, and Awake runs that check once in its start mode, before any polling.
 */
#include "services/j_notification.h"

#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "services/toast_board.h"

namespace ps {
namespace {

// `what` becomes a field name set to true, such as "scheduled": true.
void TraceNotify(const PendingNotification& n, const char* what, nlohmann::json extra = {}) {
  nlohmann::json fields = {{"channel", n.channel},
                           {"title", n.title},
                           {"body", n.body},
                           {"at", FormatDateTime(n.at)},
                           {what, true}};
  // The default `extra` is JSON null, not an object, so nothing is merged then. Merged fields
  // replace earlier ones of the same name.
  if (extra.is_object()) fields.update(extra);
  trace::Emit("notify", std::move(fields));
}

}  // namespace

void JNotification::Awake() {
  Publish(this);
  CheckDue(true);
}

void JNotification::Update() {
  // nextCheck_ starts at 0, so the first Update checks at once. After a check at 12.4 s the next
  // comes no earlier than 13.4 s.
  if (RealTime() < nextCheck_) return;
  nextCheck_ = RealTime() + kCheckSeconds;
  CheckDue(false);
}

void JNotification::CheckDue(bool atStart) {
  NotificationSchedule& schedule = runtime().notificationSchedule();
  const LocalDateTime now = runtime().dateTime().Now();
  for (const PendingNotification& n : schedule.All()) {
    if (n.at > now) break;  // earliest first: the rest are later still
    // Taken out before it is handled, so an entry is reported once even if the service is
    // unavailable or fails to show it; there is no second try.
    schedule.Remove(n.id);
    if (atStart) {
      OnNotificationExpired(n);
      continue;
    }
    NotificationService& service = runtime().notifications();
    const bool shown = service.available() && service.Show(n);
    OnNotificationDelivered(n, shown);
  }
}

void JNotification::OnNotificationDelivered(const PendingNotification& n, bool shown) {
  log::Debug("notification delivered: " + n.title);
  TraceNotify(n, "delivered", {{"shown", shown}});
}

void JNotification::OnNotificationExpired(const PendingNotification& n) {
  log::Debug("notification expired while the game was closed: " + n.title);
  TraceNotify(n, "expired");
}

void JNotification::InitializeNotification() {
  // With the switch off isInitialize stays false, so a later call with the switch on still
  // registers the channels.
  if (isInitialize || !showNotification) return;
  NotificationService& service = runtime().notifications();
  service.RegisterChannel({rewardID, "Rewards", "Reward Notification"});
  service.RegisterChannel({engageMentID, "Default", "Default Notification"});
  isInitialize = true;
}

void JNotification::SetNotification(int hours, int minute, int seconds, const std::string& title,
                                    const std::string& msg, const std::string& notificationId) {
  if (!showNotification) return;
  InitializeNotification();
  // Widened before multiplying, since 600000 hours would overflow a 32-bit int as seconds. An
  // ordinary case: 1 h 30 min 15 s gives 3600 + 1800 + 15 = 5415.
  const long long offset = static_cast<long long>(hours) * 3600 +
                           static_cast<long long>(minute) * 60 + static_cast<long long>(seconds);
  const LocalDateTime at = AddSeconds(runtime().dateTime().Now(), offset);
  SendNotification(title, msg, at, std::nullopt, false, notificationId, "", "");
}

void JNotification::SetEngagementNotification() {
  if (!showNotification) return;
  InitializeNotification();
  Prefs& prefs = runtime().prefs();
  // The stored flag limits the two reminders to one scheduling for as long as the preferences keep
  // it. The switch is tested earlier, so a call with notifications off does not use up that one
  // chance.
  if (prefs.GetInt("IsNotificationSet") != 0) return;
  prefs.SetInt("IsNotificationSet", 1);
  const LocalDateTime now = runtime().dateTime().Now();
  SendNotification("More Levels!", "More Levels to Finish", AddHours(now, 1), std::nullopt, false,
                   engageMentID, "", "");
  SendNotification("Get More Reward!", "Play now to get more rewards", AddHours(now, 3),
                   std::nullopt, false, engageMentID, "", "");
}

// Neither tests showNotification nor registers channels; SetNotification and
// SetEngagementNotification do both before they call it.
void JNotification::SendNotification(const std::string& title, const std::string& body,
                                     const LocalDateTime& deliveryTime,
                                     std::optional<int> badgeNumber, bool reschedule,
                                     const std::string& channelId, const std::string& smallIcon,
                                     const std::string& largeIcon) {
  PendingNotification n;
  n.title = title;
  n.body = body;
  // An entry on no channel would reach no channel at all: it goes with its
  // group, the reward channel.
  n.group = channelId.empty() ? rewardID : channelId;
  n.channel = n.group;
  n.at = deliveryTime;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  if (badgeNumber) n.badge = *badgeNumber;
  NotificationSchedule& schedule = runtime().notificationSchedule();
  const std::int64_t id = schedule.Add(n);
  schedule.SetReschedule(id, reschedule);
  n.id = id;
  TraceNotify(n, "scheduled");
}

void JNotification::ToastMessage(const std::string& msg) {
  runtime().platform().ShowToast(msg);
  if (ToastBoard::instance) ToastBoard::instance->Show(msg);
}

}  // namespace ps
