/*
 * Bursts an object into its children and then clears them away. Awake lists the children and gives
 * them still bodies; a tap, an ExplodeNow call or a contact leads to explode, which sets the
 * pieces free, starts the effect and schedules startCleanup. While `cleanup` is set, Update runs
 * CleanUpStep, which removes pieces and finally the object itself. `isExplode` guards the sound
 * and the calls to the level link, and `hit` guards the burst.
 */
#include "vehicle/exploder.h"

#include <cmath>

#include "core/camera.h"
#include "core/mesh_renderer.h"
#include "core/particle_system.h"
#include "core/runtime.h"
#include "data/scene_links.h"

namespace ps {
namespace {
constexpr float kPieceMass = 0.00001f;
constexpr float kRestSpeed = 0.01f;
constexpr float kGoneScale = 0.01f;
// The share of its scale a piece loses per second, compounded by frame: from 1 down to kGoneScale
// takes a little under 6 seconds.
constexpr float kShrinkRate = 0.8f;

// Starts at the object itself, so the root counts as part of itself.
bool IsPartOf(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}
}  // namespace

// explode passes "startCleanup" to Invoke as text, so that name and the key here must stay the
// same.
const MethodTable* exploder::Methods() const {
  static const MethodTable table{{"ExplodeNow", Bind<&exploder::ExplodeNow>()},
                                 {"startCleanup", Bind<&exploder::startCleanup>()},
                                 {"OnTap", Bind<&exploder::OnTap>()}};
  return &table;
}

void exploder::Awake() {
  // Tap and contact handling needs a collider; one added here is a trigger, so it blocks nothing.
  if (!GetComponent<Collider>()) gameObject().AddComponent<SphereCollider>().isTrigger = true;
  // Copy: adding components does not change the children, but be plain about it.
  std::vector<GameObject*> children = gameObject().children();
  for (GameObject* child : children) {
    // The list is the one way back to the pieces later, since explode takes them off this object.
    debrisList.emplace_back(child);
    auto* body = child->GetComponent<Rigidbody>();
    if (!body) body = &child->AddComponent<Rigidbody>();
    body->mass = kPieceMass;
    body->SetKinematic(true);
    // A piece with a collider of its own keeps it switched on, and its body stays enabled but
    // kinematic.
    if (!child->GetComponent<Collider>()) {
      auto& hull = child->AddComponent<MeshCollider>();
      hull.material = physicsMat;
      hull.SetEnabled(false);
      // Nothing of the piece takes part in the world before the burst, so
      // its body waits outside it rather than being stepped every frame.
      body->SetEnabled(false);
    }
  }
}

void exploder::OnPointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  OnTap();
}

void exploder::Open() {
  if (runtime().prefs().GetString("Sound") == "On")
    resources::Load("ExplodeSound").Instantiate(runtime());
}

// Shares `isExplode` with ExplodeNow, so whichever of the two runs first shuts out the other, and
// the link hears of one of them.
void exploder::OnTap() {
  if (isExplode) return;
  Open();
  if (LevelVehicleLink::current) LevelVehicleLink::current->ShowRewards(rewardNo);
  isExplode = true;
  explode(transform().position());
}

void exploder::ExplodeNow() {
  if (isExplode) return;
  Open();
  if (LevelVehicleLink::current) LevelVehicleLink::current->OnUnlockyClaim();
  isExplode = true;
  explode(transform().position());
}

void exploder::HitBy(GameObject& other) {
  // The box's own pieces touching its volume are not a hit.
  if (IsPartOf(other, gameObject())) return;
  // The burst is centred halfway between the two objects: with the other at x = 4 and this one at
  // x = 2, at x = 3.
  explode((other.transform().position() + transform().position()) * 0.5f);
}

void exploder::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other && collision.collider) other = &collision.collider->gameObject();
  if (other) HitBy(*other);
}

void exploder::OnTriggerEnter(Collider& other) { HitBy(other.gameObject()); }

void exploder::explode(Vec3 colPos) {
  // Contacts can come in numbers and a tap may follow them; the first caller does the work and
  // sets the centre.
  if (hit) return;
  hit = true;
  for (std::size_t i = debrisList.size(); i-- > 0;) {
    GameObject* piece = debrisList[i].get();
    if (!piece) continue;
    if (auto* body = piece->GetComponent<Rigidbody>()) {
      // The body must be enabled and no longer kinematic before the push, as a kinematic body does
      // not answer to forces.
      body->SetEnabled(true);
      body->SetKinematic(false);
      body->AddExplosionForce(debrisForce / 50, colPos, debrisForceRadius);
    }
    if (auto* hull = piece->GetComponent<MeshCollider>()) hull->SetEnabled(true);
    // Read before the parent is dropped. Without a parent the local scale is the world scale, so a
    // piece of 0.5 under a parent of 2 is set to 1 and keeps its size.
    Vec3 worldScale = piece->transform().lossyScale();
    piece->SetParent(nullptr, true);
    piece->transform().SetLocalScale(worldScale);
  }
  if (particlesEmitter) {
    GameObject* effect = particlesEmitter.Instantiate(runtime());
    if (effect) {
      effect->transform().SetPosition(transform().position() + particleEmitterOffset);
      effect->transform().SetRotation(transform().rotation());
      particlesEmitterObj = effect;
      particles = effect->GetComponentInChildren<ParticleSystem>();
    }
  }
  // Scheduled with or without an effect, so the pieces are cleared in either case.
  Invoke("startCleanup", waitBeforeCleanup);
}

void exploder::Update() {
  if (cleanup) CleanUpStep();
}

bool exploder::IsVisible(const GameObject& piece) const {
  // Nothing draws a piece without a renderer, and nothing is seen with no camera.
  if (!piece.GetComponent<MeshRenderer>()) return false;
  Camera* cam = Camera::Main(runtime());
  if (!cam) return false;
  const Transform& t = piece.transform();
  // Half the size along each axis, as a unit mesh reaches 0.5 from its centre.
  Vec3 h = t.lossyScale() * 0.5f;  // primitives are unit meshes
  Quat r = t.rotation();
  Vec3 ax = r * Vec3{h.x, 0, 0}, ay = r * Vec3{0, h.y, 0}, az = r * Vec3{0, 0, h.z};
  // The upright box around the turned piece: each world axis adds up what the three turned
  // half-axes reach along it. Half sizes (2, 1, 1) turned 90 degrees about z give (1, 2, 1).
  Vec3 extents{std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x),
               std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
               std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
  return IsVisibleFrom(*cam, t.position(), extents);
}

void exploder::CleanUpStep() {
  float dt = runtime().clock().deltaTime;
  // Runs from the back, so erasing entry i does not shift those still to be visited.
  for (std::size_t i = debrisList.size(); i-- > 0;) {
    GameObject* piece = debrisList[i].get();
    bool remove = !piece;  // removed by someone else
    if (piece) {
      auto* body = piece->GetComponent<Rigidbody>();
      bool shrink;
      // A kinematic piece counts as settled and shrinks under either switch; a moving one needs
      // shrinkWhileMoving.
      if (!body || body->isKinematic()) {
        shrink = shrinkWhileMoving || shrinkDebris;
      } else {
        shrink = shrinkWhileMoving;
        // A piece that has nearly stopped is frozen and its mesh collider switched off. `shrink`
        // is already chosen, so shrinkDebris takes hold on the next step.
        if (body->speed() < kRestSpeed) {
          body->SetKinematic(true);
          if (auto* hull = piece->GetComponent<MeshCollider>()) hull->SetEnabled(false);
        }
      }
      bool outOfView = deleteOutOfViewDebris && !IsVisible(*piece);
      if (shrink) {
        float s = piece->transform().localScale().x;
        if (s <= kGoneScale) {
          remove = true;
        } else {
          // At a frame time of 0.02 s the factor is 1 - 0.8 * 0.02 = 0.984.
          float next = s * (1 - kShrinkRate * dt);
          piece->transform().SetLocalScale({next, next, next});
          remove = outOfView;
        }
      } else {
        remove = outOfView;
      }
    }
    if (remove) {
      // An entry whose piece is already gone is just dropped from the list.
      if (piece) runtime().Destroy(*piece);
      debrisList.erase(debrisList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The object outlives its last piece, so with shrinking and out-of-view removal both off it
  // stays until something else removes the pieces.
  if (!debrisList.empty()) return;
  // An effect with no particle system has nothing left to play.
  if (GameObject* effect = particlesEmitterObj.get()) {
    particles = effect->GetComponentInChildren<ParticleSystem>();
    // An effect still playing is left alone; it is not a child of this object as far as this code
    // sets it up, and this object goes now.
    if (!particles || !particles->isPlaying()) runtime().Destroy(*effect);
  }
  runtime().Destroy(gameObject());
}

}  // namespace ps
