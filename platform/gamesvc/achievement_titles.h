// The achievements' titles as the screens show them, by index, from
// content/achievements.json ({"titles": [five texts]}). A file that cannot
// be used is logged once and each title reads "Achievement N".
#pragma once

#include <array>
#include <string>

namespace ps::gamesvc {

std::array<std::string, 5> LoadAchievementTitles(const std::string& path);

}  // namespace ps::gamesvc
