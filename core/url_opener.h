// The last step of opening an address: the desktop hands it to the browser
// (platform/desktop), headless runs and tests keep what they were asked.
// Only addresses ResolveOpenAddress allowed ever get here.
#pragma once

#include <string>
#include <vector>

namespace ps {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the system took the address.
  virtual bool Open(const std::string& address) = 0;
};

// Opens nothing; keeps what it was asked.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& address) override {
    asked.push_back(address);
    return false;
  }
  std::vector<std::string> asked;
};

}  // namespace ps
