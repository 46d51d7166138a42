/*
 * Reads the system time and turns it into local date and time.
 */
#include "core/clock.h"

#include <ctime>

namespace ps {

LocalDateTime SystemDateTime::Now() const { return FromTimeT(std::time(nullptr)); }

}  // namespace ps
