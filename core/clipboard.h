// The system clipboard: the desktop's (platform/desktop) in the window,
// headless runs and tests keep the text.
#pragma once

#include <string>

namespace ps {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // True when the clipboard took the text.
  virtual bool SetText(const std::string& text) = 0;
};

class RecordingClipboard : public Clipboard {
 public:
  bool SetText(const std::string& t) override {
    text = t;
    return true;
  }
  std::string text;
};

}  // namespace ps
