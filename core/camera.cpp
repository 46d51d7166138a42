#include "core/camera.h"

#include "core/runtime.h"

namespace ps {

Camera* Camera::Main(Runtime& runtime) {
  for (Camera* c : runtime.FindObjectsOfType<Camera>())
    if (c->gameObject().CompareTag("MainCamera") && c->enabled()) return c;
  return nullptr;
}

}  // namespace ps
