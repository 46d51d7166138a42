// What a studio would want to know before publishing a configuration
// record: the places where the game will read it otherwise than its writer
// most likely meant. One line per finding, in record order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ps::adconfig {

std::vector<std::string> Lint(std::string_view record);

}  // namespace ps::adconfig
