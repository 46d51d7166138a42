#include "core/platform.h"

#include <sys/utsname.h>

#include "core/log.h"
#include "core/trace.h"

namespace ps {

std::string Platform::OperatingSystem() const {
  if (!operatingSystem_.empty()) return operatingSystem_;
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

std::string Platform::AppVersion() const {
  return appVersion_.empty() ? std::string(PARKSHIFT_VERSION) : appVersion_;
}

void Platform::OpenUrl(const std::string& address) {
  log::Info("open " + address);
  trace::Emit("url", {{"address", address}});
}

void Platform::Quit() {
  quit_ = true;
  trace::Emit("quit");
}

void Platform::ShowToast(const std::string& message) {
  log::Info("toast: " + message);
  trace::Emit("toast", {{"msg", message}});
}

void Platform::Share(const std::string& subject, const std::string& text) {
  trace::Emit("share", {{"subject", subject}, {"text", text}});
}

}  // namespace ps
