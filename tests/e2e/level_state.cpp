/*
 * Plays one level with the autopilot inside a real session and reduces the world at the end to one
 * 64-bit hash. PlayLevel sets up any disturbance first, then a per-frame hook attaches the pilot
 * once the level is up, watches for the end and takes the hash in that last frame. The objects
 * added as a disturbance carry a name prefix by which the hash leaves them out, so disturbed and
 * plain runs can be compared.
 */
#include "tests/e2e/level_state.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "app/session.h"
#include "autopilot/autopilot.h"
#include "autopilot/route.h"
#include "core/baked_mesh.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "core/vehicle.h"
#include "level/game_manager.h"
#include "scenes/vehicle_catalog.h"

namespace ps::e2e {
namespace {

namespace fs = std::filesystem;

// MakeUnrelated puts this prefix on its objects and Unrelated looks for it, so a game object whose
// root name began this way would drop out of the hash too.
constexpr const char* kUnrelated = "unrelated";

// Each byte is xored in before the multiply, which makes the result depend on order; the product
// wraps modulo 2^64.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    // Hashes the raw bytes, so use it only with types that have no padding. It is bit-exact: 0.0f
    // and -0.0f give different hashes.
    Bytes(&v, sizeof v);
  }
};

bool Unrelated(const GameObject& o) {
  const GameObject* root = &o;
  while (root->parent()) root = root->parent();
  return root->name().starts_with(kUnrelated);
}

// Whether any object of `o`'s subtree has a component of type T.
template <typename T>
bool InSubtree(const GameObject& o) {
  if (o.GetComponent<T>()) return true;
  for (const GameObject* c : o.children())
    if (InSubtree<T>(*c)) return true;
  return false;
}

// Scenery and vehicle bodies that are only drawn (meshes, merged or not,
// with no collider or body anywhere below them) are the art's, not the
// game's state: a new model must not move the pinned state. A vehicle's own
// children (its wheels, its model's node) stay in, so the wheels' poses are
// kept.
bool DrawnOnly(const GameObject& o) {
  // Only the direct parent is checked, so a purely drawn object two levels below the vehicle is
  // still left out.
  if (o.parent() && o.parent()->GetComponent<VehicleController>()) return false;
  return (InSubtree<MeshRenderer>(o) || InSubtree<BakedMesh>(o)) && !InSubtree<Collider>(o) &&
         !InSubtree<Rigidbody>(o);
}

// Objects are fed in the runtime's own order, so the same poses met in another order give another
// hash.
std::uint64_t StateHash(const Runtime& rt) {
  Fnv f;
  f.Add(rt.clock().frameCount);
  for (const auto& o : rt.objects()) {
    if (Unrelated(*o) || DrawnOnly(*o)) continue;
    f.Bytes(o->name().data(), o->name().size());
    f.Add(o->activeSelf());
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    const float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    f.Add(v);
  }
  return f.h;
}

// Sizes from a fixed sequence, every other block freed: later allocations
// land elsewhere than in an undisturbed process.
std::vector<std::unique_ptr<char[]>> ChurnHeap() {
  std::vector<std::unique_ptr<char[]>> kept;
  unsigned x = 12345;
  for (int i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    // Sizes run from 16 to 3015 bytes. Blocks with an odd index are freed at the end of their
    // turn, which leaves gaps between the 2000 that are kept.
    auto block = std::make_unique<char[]>(16 + (x >> 16) % 3000);
    if (i % 2 == 0) kept.push_back(std::move(block));
  }
  return kept;
}

void MakeUnrelated(Runtime& rt, bool reversed) {
  auto block = [&] {
    GameObject& o = rt.CreateObject(std::string(kUnrelated) + "Block");
    o.transform().SetPosition({900, 5, 900});
    o.AddComponent<BoxCollider>().size = {4, 10, 4};
    rt.DontDestroyOnLoad(o);
  };
  // The pad is created before the body in either order, and the body starts above it so that it
  // has something to land on.
  auto body = [&] {
    GameObject& pad = rt.CreateObject(std::string(kUnrelated) + "Pad");
    pad.transform().SetPosition({-900, -0.5f, -900});
    pad.AddComponent<BoxCollider>().size = {10, 1, 10};
    rt.DontDestroyOnLoad(pad);
    GameObject& o = rt.CreateObject(std::string(kUnrelated) + "Body");
    o.transform().SetPosition({-900, 3, -900});
    o.AddComponent<BoxCollider>().size = {1, 1, 1};
    o.AddComponent<Rigidbody>().mass = 20;
    rt.DontDestroyOnLoad(o);
  };
  auto empty = [&] { rt.DontDestroyOnLoad(rt.CreateObject(std::string(kUnrelated) + "Empty")); };
  if (reversed) {
    empty();
    body();
    block();
  } else {
    block();
    body();
    empty();
  }
}

}  // namespace

std::string LevelState::Hex() const {
  char buf[20];
  // Zero-padded to 16 digits, so a hash of 255 reads 00000000000000ff; with the terminator that
  // takes 17 of the 20 bytes.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

// If the route cannot be read, the result carries the read error, exit code -1 and hash 0, and no
// session is started.
LevelState PlayLevel(int level, bool window, const Disturbance& disturbance) {
  LevelState state;
  const auto read = autopilot::LoadRoute(ContentDir(), level);
  if (!read.ok()) {
    state.outcome = read.error;
    return state;
  }
  // Declared outside the session's block so that the kept blocks stay allocated for the whole run.
  std::vector<std::unique_ptr<char[]>> churn;
  if (disturbance.heapChurn) churn = ChurnHeap();

  static int runs = 0;
  // The process id and the run counter give each run its own folder, so no run starts from
  // another's saved progress.
  const fs::path dir =
      fs::temp_directory_path() /
      ("parkshift-level-state-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
  fs::create_directories(dir);
  app::Options options;
  options.headless = !window;
  // A fixed step and every frame drawn.
  if (window) options.benchFrames = 1 << 30;
  options.prefsPath = (dir / "prefs.sqlite3").string();
  options.scene = "InGame";
  options.level = level;
  options.family = 1;
  options.vehicle = 1;
  {
    // The session ends with this block, before the folder holding its prefs is removed.
    std::ostringstream out, err;
    app::Session session(options, out, err);
    if (disturbance.unrelatedObjects) MakeUnrelated(session.runtime(), disturbance.reversed);
    autopilot::Autopilot* pilot = nullptr;
    // A backstop for a pilot that never decides: the level's own time plus 60 seconds, measured on
    // the unscaled clock.
    const double limit = GameManager::LevelTimeFor(level) + 60;
    session.SetFrameHook([&](Runtime& rt) {
      if (!pilot && GameManager::instance) {
        pilot = &rt.CreateObject("Autopilot").AddComponent<autopilot::Autopilot>();
        pilot->route = read.route;
      }
      const bool over = (pilot && pilot->outcome().decided()) || rt.clock().unscaledTime >= limit;
      // Taken before the hook returns false to end the run. If the session ends in some other way,
      // the hash stays 0.
      if (over) state.hash = StateHash(rt);
      return !over;
    });
    state.exitCode = session.Run();
    // Without a pilot the level never came up, so the session's error text stands in as the
    // outcome.
    state.outcome = pilot ? autopilot::OutcomeLine(level, pilot->outcome()) : err.str();
  }
  // With an error code passed in, a failed cleanup does not throw and the result is still
  // returned.
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return state;
}

}  // namespace ps::e2e
