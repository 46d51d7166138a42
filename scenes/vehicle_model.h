// What a vehicle looks like, built from primitives under "model": the
// rally family's modern body styles from boxes and planes (which the
// builder merges into one mesh, scenes/model_bake), the retro family's
// rounded classics from spheres and cylinders, each with windows, lights,
// bumpers and its own colours. Nothing here touches the physics: colliders
// keep their own sizes.
#pragma once

#include "core/math.h"
#include "scenes/vehicle_builder.h"

namespace ps {

class GameObject;
class Runtime;

// The body's measures in the vehicle's space (+z forward): the ground
// under the wheels, the axles' distance from the middle and the wheels'
// radius.
struct BodyFrame {
  float width = 1.8f, length = 4.2f;
  float ground = -0.65f;
  float axle = 1.3f;  // each axle's distance from the middle
  float wheelRadius = 0.35f;
  float track = 1.6f;
};

BodyFrame FrameOf(const VehicleTuning& tuning);

// The body (without the four drivable wheels) as parts under a new "model"
// child of `car`, which is returned, and a VehicleLights on `car` for its
// lamps.
GameObject& AddBodyModel(Runtime& rt, GameObject& car, const BodyFrame& frame,
                         const VehicleLook& look);

// A parked car's looks, boxes only with its wheels drawn in: `parent`'s
// origin is the ground under the middle of the car.
void AddParkedCarModel(Runtime& rt, GameObject& parent, Vec3 size, Color body, BodyStyle style);

// A box whose outer face runs from `top` to `bottom` (z, y in the parent's
// space), `width` across, reaching `thickness` inward (away from the side
// the face looks to, which is up): windscreens, rear windows, wings.
GameObject& SlopedBox(Runtime& rt, GameObject& parent, const char* name, Vec2 top, Vec2 bottom,
                      float width, float thickness, Color color);

}  // namespace ps
