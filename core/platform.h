// What the game asks of the device: its description, opening addresses,
// quitting, toasts, sharing, keeping the screen awake, the frame rate.
// The desktop and headless implementations live in platform/.
#pragma once

#include <string>
#include <utility>

#include "core/clipboard.h"
#include "core/url_opener.h"

namespace ps {

class Platform {
 public:
  virtual ~Platform() = default;
  // The operating-system description the ad controller's device test
  // reads; this machine's (uname) unless set (--device-os).
  virtual std::string OperatingSystem() const;
  // The major version of the operating system, as the ad side tests it.
  virtual int OsVersion() const { return 10; }
  // The application version the configuration's version rule compares;
  // the project's version unless set (--app-version).
  virtual std::string AppVersion() const;
  void SetOperatingSystem(std::string description) { operatingSystem_ = std::move(description); }
  void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
  virtual std::string PackageId() const { return "com.parkshift.game"; }
  virtual std::string ProductName() const { return "ParkShift"; }
  // Opens an http(s) page in the browser, or a store link as the store's
  // web page, through the opener; refuses anything else (open_address.h),
  // logging each refused address once. Traced as `url` with `opened`.
  virtual void OpenUrl(const std::string& address);
  // The browser behind OpenUrl and the clipboard; none: ones that open
  // nothing and keep the text (headless, tests).
  void SetUrlOpener(UrlOpener* opener) { opener_ = opener; }
  UrlOpener& urlOpener() { return opener_ ? *opener_ : ownOpener_; }
  void SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  Clipboard& clipboard() { return clipboard_ ? *clipboard_ : ownClipboard_; }
  // Puts text on the clipboard; traced as `copy`.
  bool CopyText(const std::string& text);
  virtual void Quit();
  virtual void ShowToast(const std::string& message);
  virtual void Share(const std::string& subject, const std::string& text);
  virtual void SetKeepAwake(bool) {}
  virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool quitRequested() const { return quit_; }

 private:
  std::string operatingSystem_, appVersion_;  // empty: the defaults
  RecordingUrlOpener ownOpener_;
  RecordingClipboard ownClipboard_;
  UrlOpener* opener_ = nullptr;
  Clipboard* clipboard_ = nullptr;
  int targetFrameRate_ = 60;
  bool quit_ = false;
};

}  // namespace ps
