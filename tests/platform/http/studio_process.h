// The studio server run as its own process for a test or a benchmark: on
// a free loopback port, read from its first line; stopped when this goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ps::test {

class StudioProcess {
 public:
  // `args` go after --root and --port 0 (the fault switches).
  explicit StudioProcess(std::vector<std::string> args = {},
                         std::string root = PARKSHIFT_SOURCE_DIR "/content/studio");
  ~StudioProcess();
  StudioProcess(const StudioProcess&) = delete;
  StudioProcess& operator=(const StudioProcess&) = delete;

  bool running() const { return port_ > 0; }
  const std::string& failure() const { return failure_; }
  int port() const { return port_; }
  std::string Url(std::string_view path) const;
  // Stops the server now (a port with nothing behind it).
  void Stop();

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string failure_;
};

}  // namespace ps::test
