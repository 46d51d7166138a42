/*
 * Does the plane geometry with each rectangle's two unit axes, onto which Overlap and Contains
 * project distances. Vec2 holds world x and z, and headings stay in degrees except inside the
 * trigonometry.
 */
#include "tools/levelcheck/level_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ps::levelcheck {
namespace {

float Rad(float deg) { return deg * kPi / 180; }

// The rectangle's axes in world x/z: across, then along.
std::array<Vec2, 2> Axes(const Rect2& r) {
  // Heading 0 gives across (1, 0) and along (0, 1); 90 gives (0, -1) and (1, 0).
  float h = Rad(r.heading);
  return {Vec2{std::cos(h), -std::sin(h)}, Vec2{std::sin(h), std::cos(h)}};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Half the rectangle's extent projected onto `axis`.
float Reach(const Rect2& r, Vec2 axis) {
  auto ax = Axes(r);
  return r.half.x * std::abs(Dot(ax[0], axis)) + r.half.y * std::abs(Dot(ax[1], axis));
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool Overlap(const Rect2& a, const Rect2& b) {
  Vec2 d = b.centre - a.centre;
  // One axis of the four with a gap proves the rectangles apart. Because of `>=`, edges that
  // merely touch do not overlap.
  for (const Rect2* r : {&a, &b})
    for (Vec2 axis : Axes(*r))
      if (std::abs(Dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
  return true;
}

bool Contains(const Rect2& r, Vec2 p, float margin) {
  auto ax = Axes(r);
  Vec2 d = p - r.centre;
  return std::abs(Dot(d, ax[0])) < r.half.x + margin && std::abs(Dot(d, ax[1])) < r.half.y + margin;
}

Rect2 Sweep(Vec2 from, Vec2 to, float width, float length) {
  Vec2 d = to - from;
  float len = std::sqrt(Dot(d, d));
  Rect2 r;
  r.centre = (from + to) * 0.5f;
  // Half the vehicle sticks out beyond each end: a 10 m move at length 4.4 gives 5 + 2.2 = 7.2.
  r.half = {width / 2, len / 2 + length / 2};
  r.heading = HeadingOf(from, to);
  return r;
}

// x comes first so that +z is 0; equal points also give 0.
float HeadingOf(Vec2 from, Vec2 to) { return std::atan2(to.x - from.x, to.y - from.y) * 180 / kPi; }

float HeadingGap(float a, float b) {
  // 350 against 10 differs by 340, which folds to 20.
  float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // The signs tell on which side of one segment the other's ends lie; both pairs must differ.
  // Segments on one line give zeros and do not cross.
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

}  // namespace ps::levelcheck
