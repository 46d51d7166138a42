// The scene's background music, as the music switch sees it: the menu
// publishes itself here so the switch can bring the music in line at once.
#pragma once

namespace ps {

class BackgroundMusic {
 public:
  static inline BackgroundMusic* instance = nullptr;
  virtual ~BackgroundMusic() = default;
  virtual void CheckBgMusic() = 0;
};

}  // namespace ps
