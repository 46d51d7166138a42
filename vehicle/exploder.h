// Breaks its object into its child meshes: tapped, told "ExplodeNow", hit
// or entered, the children become loose debris blown away from a point, an
// optional effect is spawned, and after `waitBeforeCleanup` seconds the
// debris shrinks and goes, and the exploder removes itself. The level's
// lucky boxes are exploders.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/object_ref.h"
#include "core/physics.h"
#include "core/resources.h"

namespace ps {

class ParticleSystem;

class exploder : public Component {
 public:
  PhysicMaterial physicsMat;
  float debrisForce = 1;
  float debrisForceRadius = 3;
  Prefab particlesEmitter;  // optional
  Vec3 particleEmitterOffset{0, 1, 0};
  float waitBeforeCleanup = 5;
  bool deleteOutOfViewDebris = true;
  bool shrinkDebris = true;
  bool shrinkWhileMoving = false;
  std::vector<ObjectRef> debrisList;
  bool hit = false;
  bool cleanup = false;
  ObjectRef particlesEmitterObj;
  ParticleSystem* particles = nullptr;  // on particlesEmitterObj
  bool isExplode = false;
  int rewardNo = 0;

  void Awake() override;
  void Update() override;
  void OnPointerDown() override { pressed_ = true; }
  void OnPointerUp() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  const MethodTable* Methods() const override;

  // The player's tap: reveals the reward and opens the box, once.
  void OnTap();
  void ExplodeNow();
  void explode(Vec3 colPos);
  void startCleanup() { cleanup = true; }

 private:
  void Open();
  void HitBy(GameObject& other);
  void CleanUpStep();
  bool IsVisible(const GameObject& piece) const;
  bool pressed_ = false;
};

}  // namespace ps
