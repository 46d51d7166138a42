// The one debug log. Lines go to spdlog (the console shows info and up);
// tests and the trace read every line back through a listener, debug lines
// too, so quoted log lines can be checked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ps::log {

enum class Level { kDebug, kInfo, kWarn, kError };

void Debug(std::string_view msg);
void Info(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
void Write(Level level, std::string_view msg);

// Logs `msg` the first time `key` is seen in this run; outside failures are
// reported once, not every frame.
void ErrorOnce(std::string_view key, std::string_view msg);

// Console output on or off (tests and --trace - keep stdout clean).
void SetConsole(bool on);

using Listener = std::function<void(Level, std::string_view)>;
int AddListener(Listener listener);
void RemoveListener(int id);

// Collects lines while alive; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view exact) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace ps::log
