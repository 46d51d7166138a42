/*
 * Asks for its object's removal on waking, with a delay of 2 seconds.
 */
#include "vehicle/destroy_in_sec.h"

#include "core/runtime.h"

namespace ps {

void DestroyInSec::Awake() { runtime().Destroy(gameObject(), 2); }

}  // namespace ps
