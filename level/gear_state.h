// The gear the on-screen lever is in, for the level's engine sound: the
// lever (vehicle/) writes it and the level reads it, so it sits down here.
#pragma once

namespace ps {

struct GearState {
  // 1 = D, 0 = P, -1 = R; D until a lever says otherwise.
  static inline int gearisIn = 1;
};

}  // namespace ps
