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

namespace ps {

// The same pattern for an interface a controller implements, so code in a
// lower layer can call it without knowing the controller: `T::current`.
template <class T>
class Linked {
 public:
  static inline T* current = nullptr;

 protected:
  Linked() = default;
  ~Linked() {
    if (owner_ == this) {
      current = nullptr;
      owner_ = nullptr;
    }
  }
  void Link(T* self) {
    current = self;
    owner_ = this;
  }

 private:
  static inline const Linked* owner_ = nullptr;
};

}  // namespace ps
