// The lowest level of opening an address, faked: it notes what it was asked.
#pragma once

#include <string>
#include <vector>

#include "core/url_opener.h"

namespace ps::testing {

class FakeUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& address) override {
    asked.push_back(address);
    return true;
  }
  std::vector<std::string> asked;
};

}  // namespace ps::testing
