/*
 * Paints a complete scene: the background first, then a road, field or runway where there is one,
 * then the vehicle. PaintScene picks the combination and the place, and the helpers draw straight
 * into the same Raster. Background positions are shares of the picture's width and height, while
 * vehicles are measured in hundredths of their own length, so both scale to any picture size.
 * Later shapes cover earlier ones, so the order of the calls is the order of depth.
 */
#include "scenes.h"

#include <cmath>

namespace promo {
namespace {

constexpr float kHorizon = 0.58f;  // share of the height above the ground
// The land vehicles stand a little below this line, at 0.82 or 0.84 of the height, which puts them
// well inside the road's band from 0.74 to 0.97.
constexpr float kGroundLine = 0.80f;

// Fills every pixel with the sky gradient first, so it must run before anything else is drawn.
void Background(Raster& r, const Palette& p, bool sea) {
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  r.VerticalGradient(p.skyTop, p.skyBottom);
  // The sun and its glow.
  r.Circle(w * 0.84f, h * 0.20f, h * 0.16f, Hex(0xfff3b0), 0.35f);
  // The smaller solid disc over the faint one leaves a ring of glow 0.06 of the height wide.
  r.Circle(w * 0.84f, h * 0.20f, h * 0.10f, Hex(0xffe066));
  // Clouds.
  for (float cx : {0.18f, 0.52f}) {
    // The left cloud hangs higher than the right one.
    const float cy = h * (cx < 0.3f ? 0.16f : 0.26f);
    // Three overlapping puffs make a cloud, the middle one raised. The exact test for zero holds
    // because the list contains a literal 0.
    for (float dx : {-0.05f, 0.0f, 0.05f})
      r.Ellipse(w * (cx + dx), cy - (dx == 0 ? h * 0.03f : 0), w * 0.05f, h * 0.045f, Hex(0xffffff),
                0.9f);
  }
  if (sea) {
    r.Rect(0, h * kHorizon, w, h, Hex(0x1f7fd1));
    for (int i = 0; i < 6; ++i) {
      // Six rows of wave crests, from 0.64 to 0.99 of the height.
      const float y = h * (kHorizon + 0.06f + i * 0.07f);
      // Odd rows start half a spacing further in, so the crests are staggered.
      for (float x = static_cast<float>(i % 2) * w * 0.06f; x < w; x += w * 0.12f)
        r.Ellipse(x, y, w * 0.04f, h * 0.008f, Hex(0xbfe6ff), 0.7f);
    }
    // Leaves before the hills and the ground, which would cover the water.
    return;
  }
  // Hills behind, then the ground.
  r.Ellipse(w * 0.2f, h * kHorizon + h * 0.05f, w * 0.35f, h * 0.18f, p.hills);
  // Takes 40% of the ground colour, so the two hills stay distinct where they overlap.
  r.Ellipse(w * 0.75f, h * kHorizon + h * 0.07f, w * 0.42f, h * 0.16f,
            Mix(p.hills, p.ground, 0.4f));
  // Drawn last to cut the hill ellipses off at the horizon. The left one is centred at 0.63 of the
  // height and reaches up to 0.45, so only its top 0.13 shows.
  r.Rect(0, h * kHorizon, w, h, p.ground);
}

void Road(Raster& r) {
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  r.Rect(0, h * (kGroundLine - 0.06f), w, h * 0.97f, Hex(0x3b3f46));
  // A light kerb along the far edge of the asphalt.
  r.Rect(0, h * (kGroundLine - 0.075f), w, h * (kGroundLine - 0.06f), Hex(0xd8d8d8));
  // Dashes half as long as their spacing. The seventh starts at 0.96 of the width and is clipped
  // at the picture's edge.
  for (float x = 0; x < w; x += w * 0.16f)
    r.Rect(x, h * 0.885f, x + w * 0.08f, h * 0.9f, Hex(0xffd43b));
}

// `x` is the left end and `ground` the line that heights are measured up from; the truck faces
// right. With `len` 200, `u` is 2 pixels and the cab spans x + 124 to x + 196.
void TowTruck(Raster& r, const Palette& p, float x, float ground, float len) {
  const float u = len / 100;
  r.RoundedRect(x + 62 * u, ground - 40 * u, x + 98 * u, ground - 8 * u, 5 * u, p.body);  // cab
  r.Rect(x + 72 * u, ground - 36 * u, x + 94 * u, ground - 24 * u, Hex(0xbfe9ff));        // window
  r.Rect(x + 2 * u, ground - 20 * u, x + 64 * u, ground - 8 * u, p.trim);                 // bed
  // The boom leans back over the bed, its cable and hook hanging behind.
  r.Polygon({{x + 40 * u, ground - 20 * u},
             {x + 47 * u, ground - 20 * u},
             {x + 12 * u, ground - 52 * u},
             {x + 7 * u, ground - 48 * u}},
            Hex(0x495057));
  // Starts within the boom's tip, 48 to 52 units up, so the cable appears to hang from it; the
  // hook's disc covers its lower end.
  r.Rect(x + 7.5f * u, ground - 50 * u, x + 9.5f * u, ground - 28 * u, Hex(0x212529));
  r.Circle(x + 8.5f * u, ground - 27 * u, 2.5f * u, Hex(0x212529));
  r.Rect(x + 80 * u, ground - 44 * u, x + 90 * u, ground - 40 * u, Hex(0xff6b6b));  // lamp
  // Wheels come last, over the lower edge of the body. Centred 6 units up with a radius of 9, they
  // reach 3 units below `ground`.
  for (float wx : {18.0f, 44.0f, 84.0f}) r.Wheel(x + wx * u, ground - 6 * u, 9 * u);
}

void Bus(Raster& r, const Palette& p, float x, float ground, float len) {
  const float u = len / 100;
  r.RoundedRect(x, ground - 38 * u, x + 100 * u, ground - 6 * u, 6 * u, p.body);
  r.Rect(x, ground - 16 * u, x + 100 * u, ground - 12 * u, p.trim);
  // Windows 11 units wide every 13.5 units: the first spans 6 to 17 and the last 73.5 to 84.5,
  // which leaves room for the door at 88.
  for (int i = 0; i < 6; ++i)
    r.RoundedRect(x + (6 + i * 13.5f) * u, ground - 33 * u, x + (17 + i * 13.5f) * u,
                  ground - 21 * u, 2 * u, Hex(0xbfe9ff));
  // Painted after the trim stripe, so the door interrupts it.
  r.RoundedRect(x + 88 * u, ground - 33 * u, x + 98 * u, ground - 10 * u, 2 * u, Hex(0x9fd8f5));
  for (float wx : {20.0f, 78.0f}) r.Wheel(x + wx * u, ground - 6 * u, 9 * u);
}

void Tractor(Raster& r, const Palette& p, float x, float ground, float len) {
  const float u = len / 100;
  r.RoundedRect(x + 40 * u, ground - 38 * u, x + 96 * u, ground - 14 * u, 5 * u, p.body);  // hood
  r.Rect(x + 10 * u, ground - 70 * u, x + 46 * u, ground - 14 * u, p.body);                // cabin
  r.Rect(x + 16 * u, ground - 64 * u, x + 40 * u, ground - 42 * u, Hex(0xbfe9ff));
  // Overhangs the cabin by 4 units on each side and covers its top edge.
  r.Rect(x + 6 * u, ground - 74 * u, x + 50 * u, ground - 68 * u, p.trim);          // roof
  r.Rect(x + 78 * u, ground - 54 * u, x + 83 * u, ground - 36 * u, Hex(0x343a40));  // exhaust
  // Each wheel is centred its own radius above `ground`, so the large and the small one touch the
  // same line. Changing a radius means changing the height with it.
  r.Wheel(x + 26 * u, ground - 22 * u, 22 * u);
  r.Wheel(x + 82 * u, ground - 12 * u, 12 * u);
}

// Heights count from `waterline`; the hull goes 4 units below it and narrows from 100 units at the
// deck to 82 at the bottom.
void Ferry(Raster& r, const Palette& p, float x, float waterline, float len) {
  const float u = len / 100;
  r.Polygon({{x, waterline - 22 * u},
             {x + 100 * u, waterline - 22 * u},
             {x + 90 * u, waterline + 4 * u},
             {x + 8 * u, waterline + 4 * u}},
            p.body);  // hull
  r.Rect(x + 2 * u, waterline - 14 * u, x + 98 * u, waterline - 10 * u, p.trim);
  r.Rect(x + 14 * u, waterline - 42 * u, x + 70 * u, waterline - 22 * u, Hex(0xf8f9fa));
  for (int i = 0; i < 5; ++i)
    r.Circle(x + (21 + i * 11) * u, waterline - 32 * u, 3 * u, Hex(0x4dabf7));
  r.Rect(x + 28 * u, waterline - 56 * u, x + 40 * u, waterline - 42 * u, p.trim);  // funnel
  // A car waiting on the deck.
  r.RoundedRect(x + 74 * u, waterline - 32 * u, x + 94 * u, waterline - 24 * u, 3 * u,
                Hex(0xe03131));
  r.RoundedRect(x + 78 * u, waterline - 37 * u, x + 89 * u, waterline - 31 * u, 2 * u,
                Hex(0xe03131));
  for (float wx : {79.0f, 89.0f}) r.Wheel(x + wx * u, waterline - 23 * u, 3 * u);
}

// Here `y` is the middle of the fuselage, not a ground line. The far wing is drawn before the
// fuselage, which hides its root, and the near wing after it.
void Plane(Raster& r, const Palette& p, float x, float y, float len) {
  const float u = len / 100;
  r.Polygon({{x + 36 * u, y}, {x + 60 * u, y}, {x + 40 * u, y + 30 * u}, {x + 30 * u, y + 30 * u}},
            Mix(p.body, Hex(0x000000), 0.2f));             // far wing
  r.Ellipse(x + 50 * u, y, 50 * u, 9 * u, Hex(0xf8f9fa));  // fuselage
  r.Polygon(
      {{x + 2 * u, y - 4 * u}, {x + 14 * u, y - 4 * u}, {x + 6 * u, y - 28 * u}, {x, y - 28 * u}},
      p.body);  // tail
  r.Rect(x + 8 * u, y + 1 * u, x + 96 * u, y + 4 * u, p.trim);
  // Nine windows from 26 to 82 units, ending short of the cockpit at 86.
  for (int i = 0; i < 9; ++i) r.Circle(x + (26 + i * 7) * u, y - 3 * u, 1.8f * u, Hex(0x1c7ed6));
  r.Polygon({{x + 86 * u, y - 6 * u}, {x + 95 * u, y - 4 * u}, {x + 93 * u, y}, {x + 86 * u, y}},
            Hex(0x1c7ed6));  // cockpit
  r.Polygon({{x + 38 * u, y + 2 * u},
             {x + 62 * u, y + 2 * u},
             {x + 34 * u, y - 26 * u},
             {x + 26 * u, y - 26 * u}},
            p.body);  // near wing
}

}  // namespace

// Turns the middle into a left edge: `centreX` 400 with `length` 300 draws from 250 to 550.
// Nothing is fitted to the picture, so whatever sticks out is clipped. There is no default case: a
// new Vehicle needs its own case here, or nothing is painted for it.
void PaintScene(Raster& r, Vehicle vehicle, const Palette& p, float centreX, float length) {
  const float h = static_cast<float>(r.height());
  const float left = centreX - length / 2;
  switch (vehicle) {
    case Vehicle::kFerry:
      Background(r, p, true);
      Ferry(r, p, left, h * 0.78f, length);
      return;
    case Vehicle::kPlane: {
      Background(r, p, false);
      // The runway, the plane climbing off it.
      const float w = static_cast<float>(r.width());
      r.Rect(0, h * 0.82f, w, h * 0.95f, Hex(0x495057));
      for (float x = 0; x < w; x += w * 0.14f)
        r.Rect(x, h * 0.88f, x + w * 0.07f, h * 0.89f, Hex(0xf8f9fa));
      // The far wing hangs 0.3 of the length below this height, so it stays clear of the runway at
      // 0.82 while the length is under 0.9 of the picture's height.
      Plane(r, p, left, h * 0.55f, length);
      return;
    }
    case Vehicle::kTractor:
      Background(r, p, false);
      // Furrows of the field.
      for (int i = 0; i < 5; ++i)
        r.Rect(0, h * (0.64f + i * 0.07f), static_cast<float>(r.width()), h * (0.66f + i * 0.07f),
               Mix(p.ground, Hex(0x5c3d1e), 0.35f));
      // Lower than the road vehicles, just above the fourth furrow.
      Tractor(r, p, left, h * kGroundLine + h * 0.04f, length);
      return;
    case Vehicle::kTowTruck:
      Background(r, p, false);
      Road(r);
      TowTruck(r, p, left, h * kGroundLine + h * 0.02f, length);
      return;
    case Vehicle::kBus:
      Background(r, p, false);
      Road(r);
      Bus(r, p, left, h * kGroundLine + h * 0.02f, length);
      return;
  }
}

}  // namespace promo
