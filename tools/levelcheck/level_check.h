// What levelcheck judges in a level file beyond its schema: ids, the bay
// clear of walls and reached by the route, pickups clear of boxes, the
// route's stretches clear of everything solid, and its length against the
// level's time. Every problem reads "file: field: reason".
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "levelfile/level_file.h"

namespace ps::levelcheck {

// The swept vehicle: a little wider and longer than the stock body.
inline constexpr float kVehicleWidth = 2.0f;
inline constexpr float kVehicleLength = 4.4f;
// The slowest driving the route must allow, and a stop per change of gear.
inline constexpr float kCheckSpeed = 15 / 3.6f;  // m/s
inline constexpr float kGearChangeSeconds = 5;
inline constexpr float kTimeShare = 0.6f;  // of the level's time

std::vector<std::string> CheckLevel(const std::string& file, const levels::Level& level);
// The game's own reader and schema first (so a file is refused here exactly
// when the game refuses it); the rest only for a file that passes. A
// positive `expectedNumber` must match the file's "number".
std::vector<std::string> CheckLevelText(const std::string& file, std::string_view text,
                                        int expectedNumber = 0);
// `j` as its text.
std::vector<std::string> CheckLevelJson(const std::string& file, const nlohmann::json& j,
                                        int expectedNumber = 0);
// Reads the file; its number is expected to be the one in its name (levelNN.json).
std::vector<std::string> CheckLevelFile(const std::string& path);

// The seconds the route takes at the check speed.
float RouteSeconds(const levels::Level& level);

}  // namespace ps::levelcheck
