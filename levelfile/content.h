// Where the game's content (levels/, vehicles.json) is read from, and how
// many level files it holds.
#pragma once

#include <string>

namespace ps {

inline constexpr int kLevelCount = 16;

// $PARKSHIFT_CONTENT when set, else the source tree's content/ folder.
std::string ContentDir();

}  // namespace ps
