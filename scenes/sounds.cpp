/*
 * Registers each of eight clips twice under one name: its length with the audio clips, and a
 * prefab that plays it with the resources.
 */
#include "scenes/sounds.h"

#include <utility>

#include "core/audio.h"
#include "core/resources.h"
#include "core/runtime.h"

namespace ps {

void RegisterSoundResources() {
  // Clip lengths match the synthesized sounds.
  const std::pair<const char*, float> clips[] = {
      {"ButtonClick", 0.12f}, {"BeapSound", 0.25f},   {"StarSound", 0.6f}, {"CoinSound", 0.35f},
      {"PickUp", 0.4f},       {"ExplodeSound", 1.2f}, {"ButtonIn", 0.3f},  {"ButtonOut", 0.3f},
  };
  for (auto& [name, length] : clips) {
    // The prefab's callback keeps its own copy of this name, as it runs after the loop and its
    // table are gone.
    std::string clip = name;
    audio_clips::Register(clip, length);
    resources::Register(Prefab(clip, [clip](Runtime& rt) -> GameObject& {
      GameObject& o = rt.CreateObject(clip);
      auto& src = o.AddComponent<AudioSource>();
      src.clip = clip;
      src.playOnAwake = true;
      o.AddComponent<PlayOnceAndDestroy>();
      return o;
    }));
  }
}

}  // namespace ps
