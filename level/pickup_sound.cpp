/*
 * Instantiates the named sound resource and moves it to the main camera; without a camera it stays
 * where it was created.
 */
#include "level/pickup_sound.h"

#include "core/camera.h"
#include "core/resources.h"
#include "core/runtime.h"

namespace ps {

void PlayPickupSound(Runtime& runtime, const std::string& resource) {
  GameObject* sound = resources::Load(resource).Instantiate(runtime);
  if (!sound) return;
  if (Camera* cam = Camera::Main(runtime))
    sound->transform().SetPosition(cam->transform().position());
}

}  // namespace ps
