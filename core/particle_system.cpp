/*
 * Works out whether an effect is playing from its start time on the game clock, so nothing counts
 * down.
 */
#include "core/particle_system.h"

#include "core/runtime.h"

namespace ps {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = runtime().clock().time;
}

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  return loop || runtime().clock().time - startedAt_ < duration;
}

}  // namespace ps
