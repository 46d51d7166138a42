// Where a ground lies whose look is made of pieces (the unit plane placed by
// the object's transform): the renderer draws the sky only beyond it, as
// it does beyond a ground drawn whole. Headless runs ignore it.
#pragma once

#include "core/component.h"

namespace ps {

class GroundOutline : public Component {};

}  // namespace ps
