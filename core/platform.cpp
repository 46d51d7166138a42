/*
 * Answers the game's requests to the system and records them as trace events. OpenUrl puts each
 * address through ResolveOpenAddress and gives the opener the resulting target, not the raw text.
 * Share only emits its event, and ShowToast logs as well.
 */
#include "core/platform.h"

#include <sys/utsname.h>

#include <functional>

#include "core/log.h"
#include "core/open_address.h"
#include "core/trace.h"

namespace ps {
namespace {

// A refused address for the log: control characters and bytes past ASCII
// as \xNN, at most 120 characters of it.
std::string Shown(const std::string& address) {
  std::string out;
  for (char c : address.substr(0, 120)) {
    // Unsigned, so that bytes past ASCII compare as 128 to 255 and the shift below gives an index
    // from 0 to 15. A newline, 0x0a, becomes \x0a.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  if (address.size() > 120) out += "...";
  return out;
}

}  // namespace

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
  const OpenAddress a = ResolveOpenAddress(address);
  if (!a.allowed) {
    // The key hashes the whole address, since two long ones can look alike once Shown has cut them
    // to 120 characters.
    log::ErrorOnce("url." + std::to_string(std::hash<std::string>{}(address)),
                   "not opening \"" + Shown(address) + "\": " + a.refusal);
    trace::Emit("url", {{"address", address}, {"opened", false}, {"refused", a.refusal}});
    return;
  }
  const bool opened = urlOpener().Open(a.target);
  log::Info("open " + a.target + (opened ? "" : " (not opened)"));
  nlohmann::json e{{"address", address}, {"opened", opened}};
  // Differs for a store link, which was rewritten to its web page; http and https targets equal
  // the address.
  if (a.target != address) e["target"] = a.target;
  trace::Emit("url", std::move(e));
}

bool Platform::CopyText(const std::string& text) {
  const bool ok = clipboard().SetText(text);
  trace::Emit("copy", {{"text", text}, {"copied", ok}});
  return ok;
}

void Platform::Quit() {
  // Only raises a flag; the call returns to the game as usual.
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
