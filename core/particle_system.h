// An effect's particles as game data: it plays for `duration` seconds of
// game time from Play (or from waking, with playOnAwake); the renderer
// draws what is playing, and owners ask isPlaying to know it has finished.
#pragma once

#include "core/component.h"

namespace ps {

class ParticleSystem : public Component {
 public:
  float duration = 1;  // seconds
  bool loop = false;
  bool playOnAwake = true;

  void Awake() override;
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace ps
