/*
 * Builds a whole car from one VehicleTuning, so the mass, the colliders and the wheel positions
 * all agree with what the controller is given. Everything hangs off the root object, in its local
 * space.
 */
#include "tests/platform/physics/test_vehicle.h"

namespace ps::test {

TestVehicle BuildVehicle(Runtime& rt, Vec3 position, float yawDegrees, const VehicleTuning& tuning,
                         const char* name) {
  Runtime::BuildScope scope(rt);
  TestVehicle v;
  v.root = &rt.CreateObject(name);
  v.root->transform().SetPosition(position);
  v.root->transform().SetEulerAngles({0, yawDegrees, 0});
  v.body = &v.root->AddComponent<Rigidbody>();
  v.body->mass = tuning.mass;
  v.controller = &v.root->AddComponent<VehicleController>();
  v.controller->tuning = tuning;

  const Vec3 size = tuning.bodySize;
  const float y = tuning.bodyHeight;
  auto probe = [&](const char* probeName, Vec3 at, Vec3 boxSize) -> GameObject& {
    GameObject& o = rt.CreateObject(probeName, v.root);
    o.transform().SetLocalPosition(at);
    o.AddComponent<BoxCollider>().size = boxSize;
    return o;
  };
  probe("colBody", {0, y, 0}, size);
  const Vec3 small{0.6f, 0.4f, 0.6f};
  // Centred 0.4 in from the body's end and 0.6 long, the probe's outer face stops 0.1 inside the
  // body.
  probe("front", {0, y, size.z / 2 - 0.4f}, small);
  probe("back", {0, y, -size.z / 2 + 0.4f}, small);
  probe("middle", {0, y, 0}, small);
  probe("finishProbe", {0, y, 0}, {size.x * 0.8f, 0.3f, size.z * 0.8f}).SetTag("Player");

  const float x = tuning.track / 2, z = tuning.wheelbase / 2;
  const char* wheels[] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
  // Same order as the names above, with -x left and +z front: track 1.6 and wheelbase 2.6 put
  // wheelFL at x -0.8, z 1.3.
  const Vec3 mounts[] = {{-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, -z}};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = rt.CreateObject(wheels[i], v.root);
    w.transform().SetLocalPosition(mounts[i] - Vec3{0, tuning.suspensionRestLength, 0});
  }
  return v;
}

}  // namespace ps::test
