#include "services/j_notification.h"

#include "core/runtime.h"

namespace ps {

// Scheduling arrives with the notification service; nothing publishes this
// object until then.
void JNotification::SetNotification(int, int, int, const std::string&, const std::string&,
                                    const std::string&) {}
void JNotification::SetEngagementNotification() {}

void JNotification::ToastMessage(const std::string& msg) { runtime().platform().ShowToast(msg); }

}  // namespace ps
