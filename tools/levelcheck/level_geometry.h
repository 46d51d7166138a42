// Rectangles on the ground plane (x, z) turned by a heading, for the level
// checks: overlap by separating axes, point containment.
#pragma once

#include "core/math.h"

namespace ps::levelcheck {

struct Rect2 {
  Vec2 centre;        // x, z
  Vec2 half;          // across, along (before turning)
  float heading = 0;  // degrees; 0 keeps "along" on +z, 90 turns it to +x
};

bool Overlap(const Rect2& a, const Rect2& b);
bool Contains(const Rect2& r, Vec2 p, float margin = 0);
// The ground swept by a vehicle `width` wide and `length` long whose centre
// moves straight from `from` to `to`.
Rect2 Sweep(Vec2 from, Vec2 to, float width, float length);
// The heading of the way from `from` to `to`, in degrees.
float HeadingOf(Vec2 from, Vec2 to);
// The smallest difference between two headings, 0 to 180.
float HeadingGap(float a, float b);
// True when the segments a-b and c-d cross.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

}  // namespace ps::levelcheck
