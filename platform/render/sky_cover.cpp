#include "platform/render/sky_cover.h"

#include <algorithm>
#include <cmath>

namespace ps::gl {
namespace {

// Doubles: a corner just past the near plane lands millions of pixels away.
struct Point {
  double x = 0, y = 0;
};
using Polygon = std::vector<Point>;

// Keeps the part with a * z + b * w >= 0 (the near plane is z + w >= 0,
// the far one w - z >= 0).
std::vector<ClipPoint> ClipDepth(const std::vector<ClipPoint>& in, float a, float b) {
  std::vector<ClipPoint> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const ClipPoint& p = in[i];
    const ClipPoint& q = in[(i + 1) % in.size()];
    const float dp = a * p.z + b * p.w, dq = a * q.z + b * q.w;
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      const float t = dp / (dp - dq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                     p.w + (q.w - p.w) * t});
    }
  }
  return out;
}

// Keeps the part of a convex polygon with nx * x + ny * y >= c.
Polygon ClipHalfPlane(const Polygon& in, double nx, double ny, double c) {
  Polygon out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Point& p = in[i];
    const Point& q = in[(i + 1) % in.size()];
    const double dp = nx * p.x + ny * p.y - c, dq = nx * q.x + ny * q.y - c;
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      const double t = dp / (dp - dq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  return out;
}

double SignedArea(const Polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

void Fan(const Polygon& piece, int width, int height, std::vector<Vec2>& out) {
  auto ndc = [&](const Point& p) {
    return Vec2{static_cast<float>(p.x / width * 2 - 1), static_cast<float>(p.y / height * 2 - 1)};
  };
  for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
    out.push_back(ndc(piece[0]));
    out.push_back(ndc(piece[i]));
    out.push_back(ndc(piece[i + 1]));
  }
}

}  // namespace

std::vector<Vec2> SkyOutside(const std::array<ClipPoint, 4>& corners, int width, int height,
                             float insetPixels) {
  const Polygon screen{{0, 0},
                       {static_cast<double>(width), 0},
                       {static_cast<double>(width), static_cast<double>(height)},
                       {0, static_cast<double>(height)}};
  std::vector<Vec2> out;
  std::vector<ClipPoint> inView =
      ClipDepth(ClipDepth({corners.begin(), corners.end()}, 1, 1), -1, 1);
  Polygon quad;
  for (const ClipPoint& c : inView)
    quad.push_back({(static_cast<double>(c.x) / c.w * 0.5 + 0.5) * width,
                    (static_cast<double>(c.y) / c.w * 0.5 + 0.5) * height});
  const double area = quad.size() >= 3 ? SignedArea(quad) : 0;
  if (std::abs(area) < 1) {
    Fan(screen, width, height, out);
    return out;
  }
  if (area < 0) std::reverse(quad.begin(), quad.end());

  // Peel the screen edge by edge: what lies outside an edge (less the
  // inset) is sky, the rest goes on to the next edge. The pieces share
  // their cut lines, so they neither overlap nor leave gaps.
  Polygon rest = screen;
  for (std::size_t i = 0; i < quad.size() && rest.size() >= 3; ++i) {
    const Point& p = quad[i];
    const Point& q = quad[(i + 1) % quad.size()];
    double nx = -(q.y - p.y), ny = q.x - p.x;  // points inward, the quad winding anticlockwise
    const double length = std::hypot(nx, ny);
    if (length < 1e-9) continue;
    nx /= length;
    ny /= length;
    const double c = nx * p.x + ny * p.y + insetPixels;
    const Polygon outside = ClipHalfPlane(rest, -nx, -ny, -c);
    if (outside.size() >= 3) Fan(outside, width, height, out);
    rest = ClipHalfPlane(rest, nx, ny, c);
  }
  return out;
}

}  // namespace ps::gl
