// Position, rotation and scale of an object relative to its parent. Every
// change is stamped, so a watcher can tell cheaply whether a world pose may
// have moved; the world position and rotation are kept from their last
// derivation until a stamp along the parent chain says they may be stale.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/math.h"

namespace ps {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Touch();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::Euler(degrees);
    Touch();
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) {
    localPosition_ += delta;
    Touch();
  }
  void Rotate(Vec3 eulerDegrees) {
    localRotation_ = (localRotation_ * Quat::Euler(eulerDegrees)).Normalized();
    Touch();
  }

  Transform* parent() const;
  GameObject& gameObject() const { return *owner_; }

  // The value of a process-wide counter taken by this transform's last local
  // change or reparenting. A world pose can have moved since tick T only if
  // the object or an ancestor has version() > T.
  std::uint64_t version() const { return version_; }
  static std::uint64_t Now() { return clock_.load(std::memory_order_relaxed); }

  // Changes to a watched transform also advance WatchedChanges(), so a
  // watcher sees at one glance that none of its transforms changed. Watching
  // is never undone: a stale mark only costs the watcher a closer look.
  void Watch() { watched_ = true; }
  static std::uint64_t WatchedChanges() { return watchedChanges_.load(std::memory_order_relaxed); }

 private:
  friend class GameObject;  // reparenting counts as a change
  // True while nothing along the chain changed since the clock read `at`.
  bool UnchangedSince(std::uint64_t at) const;
  void Touch() {
    version_ = clock_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (watched_) watchedChanges_.fetch_add(1, std::memory_order_relaxed);
  }

  // Atomic so runtimes on different threads never race; relaxed is enough
  // as each runtime stays on its own thread.
  static inline std::atomic<std::uint64_t> clock_{0};
  static inline std::atomic<std::uint64_t> watchedChanges_{0};

  GameObject* owner_;
  std::uint64_t version_ = 0;
  bool watched_ = false;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  mutable std::uint64_t positionAt_ = kNever, rotationAt_ = kNever;
  mutable Vec3 position_{};
  mutable Quat rotation_{};
};

}  // namespace ps
