// The static `instance` of a scene controller or service: set when the
// object publishes itself, cleared when it is destroyed, so callers can test
// for absence and never hold a dangling reference.
#pragma once

namespace ps {

template <class T>
class Published {
 public:
  static inline T* instance = nullptr;

 protected:
  Published() = default;
  ~Published() {
    if (owner_ == this) {
      instance = nullptr;
      owner_ = nullptr;
    }
  }
  void Publish(T* self) {
    instance = self;
    owner_ = this;
  }

 private:
  static inline const Published* owner_ = nullptr;
};

}  // namespace ps
