// Inside the level reader: one function per section of a level file, each
// reading its object (the route: its list) and throwing a FieldFault that
// names the first bad field. LevelOf reads them in the file's order.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "levelfile/field_reader.h"
#include "levelfile/level.h"

namespace ps::levels {

Level LevelOf(const nlohmann::json& root);

// The spawn's position and heading.
void ReadSpawn(const Fields& spawn, Level& level);
Ground GroundOf(const Fields& o);
Box BoxOf(const Fields& o);
Paint PaintOf(const Fields& o);
// Save points, the finish line and the signs' triggers.
Gate GateOf(const Fields& o);
BayVolume BayVolumeOf(const Fields& o);
// The bay with its three volumes, one each of "Front", "Middle" and "Back".
Bay BayOf(const Fields& o);
Sign SignOf(const Fields& o);
Walker WalkerOf(const Fields& o);
MoveTrigger MoveTriggerOf(const Fields& o);
Pad PadOf(const Fields& o);
Prop PropOf(const Fields& o);
RouteStep RouteStepOf(const Fields& o);
// The root's "route": required and not empty.
std::vector<RouteStep> RouteOf(const Fields& root);

}  // namespace ps::levels
