// One level as its content file describes it: plain data. docs/LEVELS.md is
// the format; levelfile/level_file.h reads it, the loader turns it into scene
// objects, the autopilot drives its route and levelcheck judges it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/math.h"

namespace ps::levels {

enum class Shape { kBox, kCylinder };

struct Box {
  std::string name;
  Shape shape = Shape::kBox;
  Vec3 position;  // centre
  Vec3 size;
  float heading = 0;  // degrees about y; 0 faces +z, 90 faces +x
  Color colour;
  bool obstacle = false;  // touching it fails the level
};

struct Paint {
  Vec2 position;  // x, z
  Vec2 size;      // across, along
  float heading = 0;
  Color colour;
};

// A trigger across the way: crossed in the direction of `heading`.
struct Gate {
  Vec3 position;
  float heading = 0;
  float width = 0;
};

struct BayVolume {
  std::string name;      // object name: bayFront, bayMiddle, bayBack
  std::string message;   // Front, Middle, Back
  std::string collider;  // the vehicle probe it waits for
  float offset = 0;      // along the bay, from its centre
  Vec3 size;
};

struct Bay {
  Vec3 position;
  float heading = 0;     // the parked vehicle's heading
  Vec2 size;             // width, length
  bool reverse = false;  // backed in: the open end is at the vehicle's front
  std::vector<BayVolume> volumes;
};

struct Sign {
  Gate trigger;
  int arrow = 1;  // 0 left, 1 straight on, 2 right, 3 turn back
  Vec2 board;     // where the board stands (x, z)
};

struct Walker {
  std::string id;
  Vec3 position;
  Vec3 destination;
  std::vector<Vec2> waypoints;
  float speed = 1.4f;
  Color colour;
};

struct MoveTrigger {
  Vec3 position;
  Vec3 size;
  float heading = 0;
  std::vector<std::string> walkers;  // walker ids
};

struct Pad {
  Vec2 position;
  Vec2 size;
  Color colour;
};

struct Prop {
  std::string name;
  Shape shape = Shape::kBox;
  Vec3 position;
  Vec3 size;
  Color colour;
  bool random = true;  // animates on a coin toss; otherwise always
  float amplitude = 0.1f;
  float period = 2;
};

struct RouteStep {
  Vec2 to;  // x, z
  bool reverse = false;
};

struct Ground {
  Vec2 centre;
  Vec2 size;
  Color colour;
};

struct Level {
  int number = 0;
  std::string sky;
  Vec3 spawn;
  float spawnHeading = 0;
  Ground ground;
  std::vector<Box> boxes;
  std::vector<Paint> paint;
  std::vector<Vec3> stars, coins;
  std::vector<Gate> savePoints;
  std::optional<Bay> bay;
  std::optional<Gate> finish;
  std::vector<Sign> signs;
  std::vector<Walker> walkers;
  std::vector<MoveTrigger> moveTriggers;
  std::vector<Pad> pads;
  std::vector<Prop> props;
  std::vector<RouteStep> route;
};

}  // namespace ps::levels
