#include "services/j_notification.h"

#include "core/runtime.h"

namespace ps {

void JNotification::ToastMessage(const std::string& msg) { runtime().platform().ShowToast(msg); }

}  // namespace ps
