// Fine detail only where it shows: beyond `range` metres from the main
// camera the detail object is switched off and the plain stand-in mesh
// drawn instead. Far off, windows and car bodies are a few pixels each,
// while their many edges cost the software renderer as much as near ones.
#pragma once

#include "core/component.h"

namespace ps {

class MeshRenderer;

class DetailRange : public Component {
 public:
  GameObject* detail = nullptr;
  MeshRenderer* standIn = nullptr;  // may be null: nothing drawn far off
  float range = 45;

  void LateUpdate() override;
};

}  // namespace ps
