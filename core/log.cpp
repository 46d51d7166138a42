/*
 * Sends each line to the console logger, if switched on, and then to the listeners, whatever its
 * level. Logger, listeners and seen keys live in one state object built on first use. Capture is a
 * listener tied to its own lifetime that stores the lines for later checks.
 */
#include "core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <set>

namespace ps::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  bool console = true;
  int nextId = 1;
  std::map<int, Listener> listeners;
  std::set<std::string, std::less<>> onceKeys;
};

State& state() {
  static State s = [] {
    State st;
    st.logger = spdlog::stderr_color_mt("parkshift");
    st.logger->set_pattern("[%l] %v");
    // The console gets what a player or developer should read on every
    // run; debug lines reach the listeners (the trace) only.
    st.logger->set_level(spdlog::level::info);
    return st;
  }();
  return s;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::kDebug:
      return spdlog::level::debug;
    case Level::kInfo:
      return spdlog::level::info;
    case Level::kWarn:
      return spdlog::level::warn;
    case Level::kError:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view msg) {
  State& s = state();
  // Passing msg as an argument keeps braces in it from being read as a format string.
  if (s.console) s.logger->log(ToSpd(level), "{}", msg);
  // Copy: a listener may remove itself while being called.
  auto listeners = s.listeners;
  // A listener removed during this loop by an earlier one still gets this line; one added starts
  // with the next.
  for (auto& [id, fn] : listeners) fn(level, msg);
}

void Debug(std::string_view msg) { Write(Level::kDebug, msg); }
void Info(std::string_view msg) { Write(Level::kInfo, msg); }
void Warn(std::string_view msg) { Write(Level::kWarn, msg); }
void Error(std::string_view msg) { Write(Level::kError, msg); }

void ErrorOnce(std::string_view key, std::string_view msg) {
  // Only the key is compared, so a different msg under a used key is dropped.
  if (state().onceKeys.emplace(key).second) Error(msg);
}

void SetConsole(bool on) { state().console = on; }

int AddListener(Listener listener) {
  State& s = state();
  // Ids aren't reused, so removing an old one twice can't hit a newer listener.
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void RemoveListener(int id) { state().listeners.erase(id); }

Capture::Capture()
    : id_(AddListener([this](Level, std::string_view msg) { lines_.emplace_back(msg); })) {}
// The listener holds a pointer to this object, so it must be gone before the object is.
Capture::~Capture() { RemoveListener(id_); }

bool Capture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

int Capture::Count(std::string_view exact) const {
  int n = 0;
  for (auto& l : lines_)
    if (l == exact) ++n;
  return n;
}

}  // namespace ps::log
