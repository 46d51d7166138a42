// A reference to an object that reads null once the object is destroyed,
// for objects that may remove themselves (sounds, effects, debris) while
// someone else still remembers them.
#pragma once

#include <memory>

#include "core/game_object.h"

namespace ps {

// Rides on the watched object; its cell is cleared when the object is freed.
class LifeToken : public Component {
 public:
  LifeToken() : cell(std::make_shared<GameObject*>(nullptr)) {}
  ~LifeToken() override { *cell = nullptr; }
  std::shared_ptr<GameObject*> cell;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object) {  // NOLINT: converts like a pointer
    if (!object) return;
    LifeToken* token = object->GetComponent<LifeToken>();
    if (!token) {
      token = &object->AddComponent<LifeToken>();
      *token->cell = object;
    }
    cell_ = token->cell;
  }

  // Null once the object is marked for destruction or gone.
  GameObject* get() const {
    GameObject* o = cell_ ? *cell_ : nullptr;
    return o && !o->destroyed() ? o : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }

 private:
  std::shared_ptr<GameObject*> cell_;
};

}  // namespace ps
