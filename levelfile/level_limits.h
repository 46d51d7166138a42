// What a level file may hold: the range of every number and the length of
// every list. The shipped levels use a quarter of each or less; past a limit
// the file is refused, so no file can build an endless finish line, stack
// thousands of pickups on one point or hand the physics an infinity.
// Shared by every reader of level files.
#pragma once

#include <cstddef>

#include "core/json_read.h"

namespace ps::level_limits {

using json_read::IntRange;
using json_read::Range;

inline constexpr IntRange kNumber{1, 99};         // the file name has two digits
inline constexpr Range kCoordinate{-1000, 1000};  // m, any axis
inline constexpr Range kSize{0.01, 1000};         // m
inline constexpr Range kHeading{-360, 360};       // degrees
inline constexpr Range kGateWidth{1, 200};        // m; the finish lays a tile per 3 m
inline constexpr IntRange kArrow{0, 3};
inline constexpr Range kWalkerSpeed{0.1, 10};  // m/s
inline constexpr Range kPropAmplitude{0, 5};   // m
inline constexpr Range kPropPeriod{0.1, 60};   // s

inline constexpr std::size_t kBoxes = 1000;
inline constexpr std::size_t kPaint = 200;
inline constexpr std::size_t kStars = 50;
inline constexpr std::size_t kCoins = 200;
inline constexpr std::size_t kSavePoints = 20;
inline constexpr std::size_t kSigns = 50;
inline constexpr std::size_t kWalkers = 50;
inline constexpr std::size_t kWaypoints = 100;  // per walker
inline constexpr std::size_t kMoveTriggers = 50;
inline constexpr std::size_t kPads = 20;
inline constexpr std::size_t kProps = 100;
inline constexpr std::size_t kRoutePoints = 100;

}  // namespace ps::level_limits
