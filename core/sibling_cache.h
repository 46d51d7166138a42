// An object's first live component of type T, as GetComponent finds it,
// kept between frames: looked up again only when some object's list of
// components changed, the kept one was destroyed or the object is another.
// For components that ask the same object each frame.
#pragma once

#include <cstdint>

#include "core/component.h"
#include "core/game_object.h"

namespace ps {

template <class T>
class SiblingCache {
 public:
  T* Get(const GameObject& object) {
    const std::uint64_t at = GameObject::ComponentChanges();
    if (at != at_ || &object != object_ || (found_ && found_->destroyed())) {
      found_ = object.GetComponent<T>();
      object_ = &object;
      at_ = at;
    }
    return found_;
  }
  T* Get(const Component& owner) { return Get(owner.gameObject()); }

 private:
  T* found_ = nullptr;
  const GameObject* object_ = nullptr;
  std::uint64_t at_ = ~std::uint64_t{0};
};

}  // namespace ps
