/*
 * Builds a Level from a parsed JSON tree, or throws at the first bad field, so a half-filled level
 * is not returned. LevelOf wraps the root and hands each section's object or list to that
 * section's function, which takes its fields one by one through Fields. Names, types and ranges go
 * in as arguments; rules that span several values, such as one volume of each kind in a bay, are
 * tested by hand and end in Fail.
 */
#include "levelfile/level_sections.h"

#include <nlohmann/json.hpp>

namespace ps::levels {

namespace lim = level_limits;
using nlohmann::json;

// The order of the reads decides which fault is reported when a file has several.
Level LevelOf(const json& j) {
  const Fields root(j, "");
  Level l;
  l.number = root.Int("number", lim::kNumber);
  l.sky = root.String("sky", "");
  ReadSpawn(root.Object("spawn"), l);
  l.ground = GroundOf(root.Object("ground"));
  l.boxes = root.ListOf("boxes", lim::kBoxes, BoxOf);
  l.paint = root.ListOf("paint", lim::kPaint, PaintOf);
  l.stars = root.Points3("stars", lim::kStars);
  l.coins = root.Points3("coins", lim::kCoins);
  l.savePoints = root.ListOf("savePoints", lim::kSavePoints, GateOf);
  l.bay = root.OptionalOf("bay", BayOf);
  l.finish = root.OptionalOf("finish", GateOf);
  // Equal flags mean both are there or neither is, and each case is refused. The fault names "bay"
  // in both.
  if (l.bay.has_value() == l.finish.has_value())
    Fail("bay", "expected either a bay or a finish line");
  l.signs = root.ListOf("signs", lim::kSigns, SignOf);
  l.walkers = root.ListOf("walkers", lim::kWalkers, WalkerOf);
  l.moveTriggers = root.ListOf("moveTriggers", lim::kMoveTriggers, MoveTriggerOf);
  l.pads = root.ListOf("pads", lim::kPads, PadOf);
  l.props = root.ListOf("props", lim::kProps, PropOf);
  l.route = RouteOf(root);
  return l;
}

void ReadSpawn(const Fields& o, Level& l) {
  l.spawn = o.V3("position");
  l.spawnHeading = o.Number("heading", lim::kHeading);
}

Ground GroundOf(const Fields& o) {
  Ground g;
  g.centre = o.V2("centre");
  g.size = o.Size2("size");
  g.colour = o.Colour("colour");
  return g;
}

Box BoxOf(const Fields& o) {
  Box b;
  b.name = o.String("name");
  b.shape = o.ShapeOf("shape");
  b.position = o.V3("position");
  b.size = o.Size3("size");
  b.heading = o.Number("heading", lim::kHeading, 0);
  b.colour = o.Colour("colour");
  b.obstacle = o.Bool("obstacle", false);
  return b;
}

Paint PaintOf(const Fields& o) {
  Paint p;
  p.position = o.V2("position");
  p.size = o.Size2("size");
  p.heading = o.Number("heading", lim::kHeading, 0);
  p.colour = o.Colour("colour");
  return p;
}

Gate GateOf(const Fields& o) {
  Gate g;
  g.position = o.V3("position");
  g.heading = o.Number("heading", lim::kHeading, 0);
  g.width = o.Number("width", lim::kGateWidth);
  return g;
}

BayVolume BayVolumeOf(const Fields& o) {
  BayVolume v;
  v.name = o.String("name");
  v.message = o.OneOf("message", {"Front", "Middle", "Back"});
  v.collider = o.String("collider");
  v.offset = o.Number("offset", lim::kCoordinate);
  v.size = o.Size3("size");
  return v;
}

Bay BayOf(const Fields& o) {
  Bay b;
  b.position = o.V3("position");
  b.heading = o.Number("heading", lim::kHeading);
  b.size = o.Size2("size");
  b.reverse = o.Bool("reverse", false);
  // The limit of 3 only stops longer lists, so shorter ones need the size test that follows.
  b.volumes = o.ListOf("volumes", 3, BayVolumeOf);
  if (b.volumes.size() != 3) Fail(o.Field("volumes"), "expected three volumes");
  for (const char* m : {"Front", "Middle", "Back"}) {
    int n = 0;
    // The comparison adds 0 or 1, so n counts the volumes with this label. Front, Middle, Middle
    // passes for "Front" with 1 and fails for "Middle" with 2.
    for (const BayVolume& v : b.volumes) n += v.message == m;
    if (n != 1) Fail(o.Field("volumes"), std::string("expected one \"") + m + "\" volume");
  }
  return b;
}

Sign SignOf(const Fields& o) {
  Sign s;
  // The trigger is read from the sign's own object: its position, heading and width stand beside
  // "arrow" and "board", not in a nested object.
  s.trigger = GateOf(o);
  s.arrow = o.Int("arrow", lim::kArrow);
  s.board = o.V2("board");
  return s;
}

Walker WalkerOf(const Fields& o) {
  Walker w;
  w.id = o.String("id");
  w.position = o.V3("position");
  w.destination = o.V3("destination");
  w.waypoints = o.Points2("waypoints", lim::kWaypoints);
  w.speed = o.Number("speed", lim::kWalkerSpeed, 1.4f);
  w.colour = o.Colour("colour");
  return w;
}

MoveTrigger MoveTriggerOf(const Fields& o) {
  MoveTrigger t;
  t.position = o.V3("position");
  t.size = o.Size3("size");
  t.heading = o.Number("heading", lim::kHeading, 0);
  // The ids are bare strings, while ListOf hands its reader an object's Fields, so this list is
  // checked and copied by hand.
  const json& ids = o.At("walkers");
  if (!ids.is_array()) Fail(o.Field("walkers"), "expected an array of walker ids");
  // Tested before the loop, so an overlong list is refused before an id is copied. 50 ids pass, 51
  // do not.
  if (ids.size() > lim::kWalkers)
    Fail(o.Field("walkers"), "expected at most " + std::to_string(lim::kWalkers) + " entries");
  for (const json& id : ids) {
    // On another type get<std::string>() would throw the JSON library's own error, which does not
    // name the field.
    if (!id.is_string()) Fail(o.Field("walkers"), "expected an array of walker ids");
    t.walkers.push_back(id.get<std::string>());
  }
  return t;
}

Pad PadOf(const Fields& o) {
  Pad p;
  p.position = o.V2("position");
  p.size = o.Size2("size");
  p.colour = o.Colour("colour");
  return p;
}

Prop PropOf(const Fields& o) {
  Prop p;
  p.name = o.String("name");
  p.shape = o.ShapeOf("shape");
  p.position = o.V3("position");
  p.size = o.Size3("size");
  p.colour = o.Colour("colour");
  p.random = o.Bool("random", true);
  p.amplitude = o.Number("amplitude", lim::kPropAmplitude, 0.1f);
  p.period = o.Number("period", lim::kPropPeriod, 2.0f);
  return p;
}

RouteStep RouteStepOf(const Fields& o) {
  RouteStep s;
  s.to = o.V2("to");
  // OneOf lets only the two letters through, so whatever is not "R" here is "D".
  s.reverse = o.OneOf("gear", {"D", "R"}) == "R";
  return s;
}

std::vector<RouteStep> RouteOf(const Fields& root) {
  const json& route = root.At("route");
  // Both tests are needed: empty() is true for null but false for a string or a number. ListOf
  // then reads the same key again for the steps and the length limit.
  if (!route.is_array() || route.empty()) Fail("route", "expected a non-empty array");
  return root.ListOf("route", lim::kRoutePoints, RouteStepOf);
}

}  // namespace ps::levels
