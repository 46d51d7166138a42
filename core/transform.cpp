/*
 * Derives world poses by walking the parent chain. World position and rotation are cached with the
 * clock reading at which they were computed, and the setters convert world values back into the
 * parent's space, then stamp the change.
 */
#include "core/transform.h"

#include "core/game_object.h"

namespace ps {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

// Scale, then rotation, then offset, parent by parent: unrotated, with scale 2 and position
// (5,0,0), local (1,0,0) becomes (7,0,0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * local.Scaled(localScale_);
  if (const Transform* t = parent()) return t->TransformPoint(p);
  return p;
}

// Undoes the outermost ancestor first, in reverse order of TransformPoint. An axis with zero scale
// yields 0 instead of dividing by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = world;
  if (const Transform* t = parent()) inParent = t->InverseTransformPoint(world);
  Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

bool Transform::UnchangedSince(std::uint64_t at) const {
  // kNever is the largest value, so no version could exceed it and an unfilled cache would pass as
  // current.
  if (at == kNever) return false;
  for (const Transform* t = this; t; t = t->parent())
    if (t->version_ > at) return false;
  return true;
}

Vec3 Transform::position() const {
  const Transform* t = parent();
  if (!t) return localPosition_;
  if (!UnchangedSince(positionAt_)) {
    positionAt_ = Now();
    position_ = t->TransformPoint(localPosition_);
  }
  return position_;
}

Quat Transform::rotation() const {
  const Transform* t = parent();
  if (!t) return localRotation_;
  if (!UnchangedSince(rotationAt_)) {
    rotationAt_ = Now();
    rotation_ = (t->rotation() * localRotation_).Normalized();
  }
  return rotation_;
}

// Multiplies scales axis by axis and ignores rotations between the levels.
Vec3 Transform::lossyScale() const {
  if (const Transform* t = parent()) return t->lossyScale().Scaled(localScale_);
  return localScale_;
}

void Transform::SetPosition(Vec3 world) {
  if (const Transform* t = parent())
    localPosition_ = t->InverseTransformPoint(world);
  else
    localPosition_ = world;
  Touch();
}

void Transform::SetRotation(Quat world) {
  if (const Transform* t = parent())
    localRotation_ = (t->rotation().Inverse() * world).Normalized();
  else
    localRotation_ = world.Normalized();
  Touch();
}

}  // namespace ps
