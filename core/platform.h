// What the game asks of the device: its description, opening addresses,
// quitting, toasts, sharing, keeping the screen awake, the frame rate.
// The desktop and headless implementations live in platform/.
#pragma once

#include <string>

namespace ps {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::string OperatingSystem() const { return "Linux"; }
  // The major version of the operating system, as the ad side tests it.
  virtual int OsVersion() const { return 10; }
  virtual std::string AppVersion() const { return "1.0"; }
  virtual std::string PackageId() const { return "com.parkshift.game"; }
  virtual std::string ProductName() const { return "ParkShift"; }
  virtual void OpenUrl(const std::string& address);
  virtual void Quit();
  virtual void ShowToast(const std::string& message);
  virtual void Share(const std::string& subject, const std::string& text);
  virtual void SetKeepAwake(bool) {}
  virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool quitRequested() const { return quit_; }

 private:
  int targetFrameRate_ = 60;
  bool quit_ = false;
};

}  // namespace ps
