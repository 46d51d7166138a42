/*
 * Paints small grey pictures from signed distance functions. PaintSprite picks a recipe by name,
 * and the shape helpers build closures that nest to make more complex outlines. Painter samples
 * such a closure at texel centres and turns the distance into coverage, blending into one
 * premultiplied float buffer, so the order of Fill and Erase calls decides what ends up on top.
 * Finish then divides the alpha back out, spreads colour into empty texels, flips the rows and
 * rounds to bytes.
 */
#include "platform/render/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/math.h"

namespace ps {
namespace {

// Shapes are signed distances in the unit square (y up): negative inside.
using Shape = std::function<float(Vec2)>;

float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Len(p - c) - r; };
}

Shape RoundRect(Vec2 min, Vec2 max, float radius) {
  return [=](Vec2 p) {
    Vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // Measures against the rectangle shrunk by the radius, which is then grown back. For x
    // 0.40..0.60 and radius 0.03, a point at x 0.70 level with the centre has q.x = 0.2 - 0.1 +
    // 0.03 = 0.13, and taking off 0.03 leaves 0.10.
    Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    Vec2 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(out) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  // The clamp keeps the nearest point between a and b, which is what rounds the ends of strokes.
  // The floor lets a zero-length segment act as a point instead of dividing by zero.
  float h = Clamp01(Dot2(pa, ba) / std::max(Dot2(ba, ba), 1e-9f));
  return Len(pa - ba * h);
}

// A stroke with round ends.
Shape Line(Vec2 a, Vec2 b, float width) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - width / 2; };
}

// Any simple polygon, by the even-odd rule.
Shape Polygon(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](Vec2 p) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vec2 a = pts[i], b = pts[j];
      d = std::min(d, SegmentDistance(p, a, b));
      // Counts the edges crossed by a ray towards +x. A horizontal edge fails the first test, so
      // the division never sees b.y == a.y, and a vertex level with the ray falls on one side
      // only, so it is not counted twice.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

// A stroked circular arc from angle `from` to `to` (degrees, counter-clockwise
// from +x), with round ends.
Shape Arc(Vec2 c, float r, float width, float from, float to) {
  return [=](Vec2 p) {
    Vec2 d = p - c;
    // atan2 gives -180..180 and the loop only adds turns, so `from` should be -180 or more. For an
    // arc from 0 to 180, a point straight below reads -90, becomes 270, and so is measured to the
    // round ends.
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    while (a < from) a += 360;
    if (a <= to) return std::abs(Len(d) - r) - width / 2;
    auto end = [&](float deg) {
      return c + Vec2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * r;
    };
    return std::min(Len(p - end(from)), Len(p - end(to))) - width / 2;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 p) {
    float d = 1e9f;
    for (const Shape& s : parts) d = std::min(d, s(p));
    return d;
  };
}

Shape Grown(Shape s, float by) {
  return [s = std::move(s), by](Vec2 p) { return s(p) - by; };
}

// Turns a shape about the centre by quarter turns, counter-clockwise.
Shape Turned(Shape s, int quarters) {
  return [s = std::move(s), quarters](Vec2 p) {
    Vec2 q = p - Vec2{0.5f, 0.5f};
    // The sample point turns clockwise so that the picture turns the other way. The double modulo
    // makes -1 into 3 turns, which is one turn to the right.
    for (int i = 0; i < ((quarters % 4) + 4) % 4; ++i) q = {q.y, -q.x};
    return s(q + Vec2{0.5f, 0.5f});
  };
}

class Painter {
 public:
  Painter(int width, int height) : w_(width), h_(height), px_(width * height * 4, 0.0f) {}

  // Paints `grey` over what is there, with one-texel soft edges.
  void Fill(const Shape& s, float grey, float alpha = 1) {
    ForEach(s, [&](float* t, float cover) {
      float a = cover * alpha;
      for (int k = 0; k < 3; ++k) t[k] = grey * a + t[k] * (1 - a);
      t[3] = a + t[3] * (1 - a);
    });
  }
  // Cuts the shape out of what is there.
  void Erase(const Shape& s) {
    ForEach(s, [&](float* t, float cover) {
      // All four channels shrink together to keep the colour premultiplied; with alpha alone
      // reduced, Finish would divide by too little and brighten the edge.
      for (int k = 0; k < 4; ++k) t[k] *= 1 - cover;
    });
  }
  // Fills every texel from a function of its place, for backdrops.
  void Shade(const std::function<float(Vec2)>& grey) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float* t = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        float g = grey(Centre(x, y));
        t[0] = t[1] = t[2] = g;
        t[3] = 1;
      }
  }

  SpriteBitmap Finish() const {
    SpriteBitmap b;
    b.width = w_;
    b.height = h_;
    b.rgba.resize(px_.size());
    std::vector<float> straight(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
      float a = px_[i + 3];
      // -1 marks a texel with no usable colour. The greys painted here are not negative, so the
      // sign is enough of a test below.
      for (int k = 0; k < 3; ++k) straight[i + k] = a > 1e-4f ? px_[i + k] / a : -1;
      straight[i + 3] = a;
    }
    // Empty texels take a neighbour's colour so filtering shows no dark fringe.
    for (int pass = 0; pass < 4; ++pass) {
      // Reading `straight` while writing `next` moves colour exactly one texel per pass, so four
      // passes reach four texels out. Alpha is left as it was, so the borrowed colour shows only
      // through filtering.
      std::vector<float> next = straight;
      for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
          std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 4;
          if (straight[i] >= 0) continue;
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            std::size_t j = (static_cast<std::size_t>(ny) * w_ + nx) * 4;
            if (straight[j] < 0) continue;
            for (int k = 0; k < 3; ++k) next[i + k] = straight[j + k];
            break;
          }
        }
      straight.swap(next);
    }
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        std::size_t from = (static_cast<std::size_t>(y) * w_ + x) * 4;
        std::size_t to = (static_cast<std::size_t>(h_ - 1 - y) * w_ + x) * 4;
        for (int k = 0; k < 4; ++k) {
          // Texels beyond the reach of the passes still hold -1 and become white.
          float v = k < 3 && straight[from + k] < 0 ? 1 : straight[from + k];
          b.rgba[to + k] = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
        }
      }
    return b;
  }

 private:
  Vec2 Centre(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(w_),
            (static_cast<float>(y) + 0.5f) / static_cast<float>(h_)};
  }
  template <class F>
  void ForEach(const Shape& s, F&& f) {
    const float texels = static_cast<float>(std::min(w_, h_));
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Half covered on the outline, full half a texel inside, none half a texel outside: at 128
        // texels a distance of 1/256 gives 0.5 - 0.5 = 0. The shorter side sets the scale when the
        // bitmap is not square.
        float cover = Clamp01(0.5f - s(Centre(x, y)) * texels);
        if (cover > 0) f(&px_[(static_cast<std::size_t>(y) * w_ + x) * 4], cover);
      }
  }

  int w_, h_;
  std::vector<float> px_;  // premultiplied, bottom row first
};

constexpr int kIconTexels = 128;
constexpr float kOutline = 0.045f;  // dark rim so light icons read on the sky

// Pointing up; the others are this one turned.
Shape Arrow() {
  return Union({RoundRect({0.40f, 0.10f}, {0.60f, 0.58f}, 0.03f),
                Polygon({{0.14f, 0.52f}, {0.86f, 0.52f}, {0.50f, 0.92f}})});
}

Shape UTurnArrow() {
  return Union({Line({0.68f, 0.12f}, {0.68f, 0.56f}, 0.18f),
                Arc({0.46f, 0.56f}, 0.22f, 0.18f, 0, 180),
                Line({0.24f, 0.56f}, {0.24f, 0.44f}, 0.18f),
                Polygon({{0.04f, 0.46f}, {0.44f, 0.46f}, {0.24f, 0.10f}})});
}

void Outlined(Painter& p, const Shape& s) {
  p.Fill(Grown(s, kOutline), 0.12f);
  p.Fill(s, 1);
}

Shape Speaker() {
  return Union({RoundRect({0.12f, 0.38f}, {0.30f, 0.62f}, 0.03f),
                Polygon({{0.26f, 0.38f}, {0.26f, 0.62f}, {0.50f, 0.82f}, {0.50f, 0.18f}})});
}

// Two quavers joined by a beam.
Shape Notes() {
  auto head = [](Vec2 c) {
    return [c](Vec2 p) {
      // A tilted ellipse, as a circle in squeezed, turned space.
      Vec2 d = p - c;
      const float cs = std::cos(-0.4f), sn = std::sin(-0.4f);
      // Squeezing x by 1.35 stretches the head to about 0.128 along its tilted axis, against 0.095
      // across. The result is not a true distance along that axis, so the edge is a little softer
      // there.
      Vec2 q{(d.x * cs - d.y * sn) / 1.35f, d.x * sn + d.y * cs};
      return Len(q) - 0.095f;
    };
  };
  return Union({head({0.27f, 0.25f}), head({0.69f, 0.33f}),
                Line({0.375f, 0.27f}, {0.375f, 0.78f}, 0.06f),
                Line({0.795f, 0.35f}, {0.795f, 0.86f}, 0.06f),
                Polygon({{0.345f, 0.70f}, {0.825f, 0.78f}, {0.825f, 0.90f}, {0.345f, 0.82f}})});
}

// A slash across a glyph, with a gap cut either side so it reads as "off".
void Struck(Painter& p) {
  Shape slash = Line({0.14f, 0.86f}, {0.86f, 0.14f}, 0.09f);
  // Erasing comes before the fill, or the wider cut would take the slash away too.
  p.Erase(Grown(slash, 0.05f));
  p.Fill(slash, 1);
}

Shape Star() {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart alternate between tips and notches, starting with the top tip
    // at y = 0.48 + 0.48 = 0.96.
    float r = i % 2 == 0 ? 0.48f : 0.2f;
    float a = (90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
    pts.push_back(Vec2{0.5f, 0.48f} + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return Polygon(std::move(pts));
}

SpriteArt Icon(const std::function<void(Painter&)>& paint, bool overFace = false) {
  Painter p(kIconTexels, kIconTexels);
  paint(p);
  return {p.Finish(), true, overFace};
}

}  // namespace

float SpriteBitmap::AlphaAt(float u, float v) const {
  // The clamp puts u = 1 on the last column rather than one past it. The bitmap must have at least
  // one texel, as std::clamp needs its low bound not above its high one.
  int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
  int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(height)), 0, height - 1);
  return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] / 255.0f;
}

float SpriteBitmap::GreyAt(float u, float v) const {
  int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
  int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(height)), 0, height - 1);
  // Red stands for all three colours, which Painter writes alike.
  return rgba[(static_cast<std::size_t>(y) * width + x) * 4] / 255.0f;
}

std::optional<SpriteArt> PaintSprite(std::string_view name) {
  if (name == "coin")
    return Icon([](Painter& p) {
      p.Fill(Circle({0.5f, 0.5f}, 0.48f), 0.62f);  // the milled rim, darker
      p.Fill(Circle({0.5f, 0.5f}, 0.39f), 1);
      p.Fill(Arc({0.5f, 0.5f}, 0.30f, 0.035f, -180, 180), 0.78f);
      p.Fill(RoundRect({0.43f, 0.28f}, {0.57f, 0.72f}, 0.06f), 0.72f);
    });
  if (name == "arrow_straight") return Icon([](Painter& p) { Outlined(p, Arrow()); });
  if (name == "arrow_left") return Icon([](Painter& p) { Outlined(p, Turned(Arrow(), 1)); });
  if (name == "arrow_right") return Icon([](Painter& p) { Outlined(p, Turned(Arrow(), -1)); });
  if (name == "arrow_uturn") return Icon([](Painter& p) { Outlined(p, UTurnArrow()); });
  if (name == "sound_on" || name == "sound_off")
    return Icon(
        [on = name == "sound_on"](Painter& p) {
          p.Fill(Speaker(), 1);
          if (on) {
            p.Fill(Arc({0.50f, 0.5f}, 0.13f, 0.065f, -50, 50), 1);
            p.Fill(Arc({0.50f, 0.5f}, 0.27f, 0.065f, -50, 50), 1);
          } else {
            p.Fill(Line({0.60f, 0.38f}, {0.84f, 0.62f}, 0.08f), 1);
            p.Fill(Line({0.60f, 0.62f}, {0.84f, 0.38f}, 0.08f), 1);
          }
        },
        true);
  if (name == "music_on" || name == "music_off")
    return Icon(
        [off = name == "music_off"](Painter& p) {
          p.Fill(Notes(), 1);
          if (off) Struck(p);
        },
        true);
  if (name == "star")
    return Icon([](Painter& p) {
      p.Fill(Star(), 0.7f);
      p.Fill(Grown(Star(), -0.05f), 1);
    });
  if (name == "padlock")
    return Icon([](Painter& p) {
      p.Fill(Union({Arc({0.5f, 0.56f}, 0.19f, 0.09f, 0, 180),
                    Line({0.31f, 0.56f}, {0.31f, 0.46f}, 0.09f),
                    Line({0.69f, 0.56f}, {0.69f, 0.46f}, 0.09f)}),
             0.82f);
      // Painted after the shackle to hide the feet of its legs, which reach down to 0.46, below
      // the body's top at 0.52.
      p.Fill(RoundRect({0.18f, 0.08f}, {0.82f, 0.52f}, 0.07f), 1);
      p.Fill(Union({Circle({0.5f, 0.34f}, 0.065f),
                    Polygon({{0.46f, 0.34f}, {0.54f, 0.34f}, {0.56f, 0.16f}, {0.44f, 0.16f}})}),
             0.22f);
    });
  if (name == "splash") {
    // The loading backdrop: the tint at the centre, falling off to the edges.
    Painter p(256, 144);
    p.Shade([](Vec2 q) {
      // Distance from a point a little above the middle, with x stretched because the picture is
      // wide. A bottom corner is 0.97 away, so its grey is 1 - 0.45 * 0.97 = 0.56.
      Vec2 d{(q.x - 0.5f) * 1.6f, q.y - 0.55f};
      return 1.0f - 0.45f * Clamp01(Len(d));
    });
    return SpriteArt{p.Finish(), false, false};
  }
  return std::nullopt;
}

}  // namespace ps
