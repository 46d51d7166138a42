// A floor pad: pressed while anything stands in its volume, released when
// something leaves it; each change tells `messageTo` to animate and plays
// the pad's sound in place of the last one.
#pragma once

#include <string>

#include "core/component.h"
#include "core/object_ref.h"

namespace ps {

class ButtonController : public Component {
 public:
  GameObject* messageTo = nullptr;
  ObjectRef soundObj;  // the last sound object made; it may remove itself
  bool isStay = false;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Tell(const std::string& method);
  void PlaySound(const std::string& resource);
};

}  // namespace ps
