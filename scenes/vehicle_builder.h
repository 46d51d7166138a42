// Builds a vehicle object: the body the player sees and, for driving, the
// physics the level needs — the chassis body with its vehicle controller,
// the body collider "colBody", the probes "front", "back" and "middle" the
// parking bays look for, a probe tagged "Player" for finish lines, the
// four wheels, and the crash and save-point reporters (HitDetector on the
// vehicle, PlayerCollision on "colBody").
#pragma once

#include <string>

#include "core/math.h"
#include "core/vehicle.h"

namespace ps {

class GameObject;
class Runtime;

// The rally family's modern body styles, then the retro family's rounded
// classics; each is drawn by vehicle_model.cpp.
enum class BodyStyle {
  kHatch,
  kCoupe,
  kSuv,
  kPickup,
  kSedan,
  kEstate,
  kSuper,
  kBeetle,
  kCruiser,
  kSaloon,
  kFastback,
  kGrand
};

struct VehicleLook {
  Color body = Color::Hex(0xd63b2f);
  Color cabin = Color::Hex(0x1d2a38);  // the second colour: roof, stripes, trim
  BodyStyle style = BodyStyle::kSedan;
  Color rims = Color::Hex(0xc8ccd2);
};

// For showrooms: the looks only, no physics.
GameObject& BuildVehicleModel(Runtime& rt, const std::string& name, const VehicleTuning& tuning,
                              const VehicleLook& look);
// For levels: the looks with a chassis body and vehicle controller.
GameObject& BuildDrivableVehicle(Runtime& rt, const std::string& name, const VehicleTuning& tuning,
                                 const VehicleLook& look);

}  // namespace ps
