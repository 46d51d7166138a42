// --bench: how fast the whole game simulates, from autopilot runs of the
// levels, printed as "key: value" lines.
#pragma once

#include <iosfwd>

#include "app/options.h"

namespace ps::app {

// 0 when level 1 could be measured, 1 when it has no route.
int RunBench(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace ps::app
