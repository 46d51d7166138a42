#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace ps::gl {
namespace {

void Quad(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  for (Vec3 p : {a, b, c, a, c, d}) out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

std::vector<Vertex> Box() {
  std::vector<Vertex> v;
  const float h = 0.5f;
  Quad(v, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  Quad(v, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  Quad(v, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  Quad(v, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  Quad(v, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  Quad(v, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return v;
}

// A point of a round shape's rim of `sides` at height y.
Vec3 RimPoint(int i, int sides, float y) {
  const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
  return Vec3{0.5f * std::cos(a), y, 0.5f * std::sin(a)};
}

// The polygon at height y facing up or down (a cylinder's caps, a disc), as a zigzag strip rather
// than a fan: a fan's triangles all meet at one point, whose block the software renderer then
// rasterises once per triangle.
void RoundFace(std::vector<Vertex>& v, int sides, float y, bool up) {
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
    // Wound as Plane's quads are: (b - a) x (c - a) along the normal.
    if (Dot(Cross(b - a, c - a), n) < 0) std::swap(b, c);
    for (Vec3 p : {a, b, c}) v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
  };
  auto at = [&](int i) { return RimPoint(i, sides, y); };
  int lo = 0, hi = sides - 1;
  for (bool fromLow = true; hi - lo >= 2; fromLow = !fromLow) {
    if (fromLow) {
      tri(at(lo), at(lo + 1), at(hi));
      ++lo;
    } else {
      tri(at(lo), at(hi - 1), at(hi));
      --hi;
    }
  }
}

std::vector<Vertex> Cylinder(int sides) {
  std::vector<Vertex> v;
  for (int i = 0; i < sides; ++i) {
    const Vec3 p0 = RimPoint(i, sides, 0), p1 = RimPoint(i + 1, sides, 0);
    const Vec3 up{0, 0.5f, 0};
    Vec3 n0 = p0 * 2, n1 = p1 * 2;
    for (auto [p, n] : {std::pair{p0 - up, n0},
                        {p0 + up, n0},
                        {p1 + up, n1},
                        {p0 - up, n0},
                        {p1 + up, n1},
                        {p1 - up, n1}})
      v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
  }
  RoundFace(v, sides, 0.5f, true);
  RoundFace(v, sides, -0.5f, false);
  return v;
}

std::vector<Vertex> Disc(int sides) {
  std::vector<Vertex> v;
  RoundFace(v, sides, 0, true);
  return v;
}

std::vector<Vertex> Sphere() {
  constexpr int kRings = 12, kSegments = 24;
  auto point = [](int ring, int seg) {
    float theta = kPi * ring / kRings, phi = 2 * kPi * seg / kSegments;
    return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  };
  std::vector<Vertex> v;
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      for (Vec3 n : {a, c, b, a, d, c})
        v.push_back({n.x * 0.5f, n.y * 0.5f, n.z * 0.5f, n.x, n.y, n.z});
    }
  return v;
}

std::vector<Vertex> Plane() {
  std::vector<Vertex> v;
  Quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return v;
}

// One face: `origin` plus fractions of `u` and `v`, cut `nu` by `nv`; the
// corners wind as Quad's do when u then v turn about n.
void GridFace(std::vector<Vertex>& out, Vec3 origin, Vec3 u, Vec3 v, int nu, int nv, Vec3 n) {
  auto at = [&](int i, int j) {
    return origin + u * (static_cast<float>(i) / static_cast<float>(nu)) +
           v * (static_cast<float>(j) / static_cast<float>(nv));
  };
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j)
      Quad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), n);
}

}  // namespace

std::vector<Vertex> GridMesh(MeshRenderer::Shape shape, std::array<int, 3> cells) {
  const int nx = std::max(1, cells[0]), ny = std::max(1, cells[1]), nz = std::max(1, cells[2]);
  const float h = 0.5f;
  std::vector<Vertex> v;
  if (shape == MeshRenderer::Shape::kPlane) {
    GridFace(v, {-h, 0, -h}, {0, 0, 1}, {1, 0, 0}, nz, nx, {0, 1, 0});
    return v;
  }
  if (shape != MeshRenderer::Shape::kBox) return PrimitiveMesh(shape);
  GridFace(v, {h, -h, -h}, {0, 1, 0}, {0, 0, 1}, ny, nz, {1, 0, 0});
  GridFace(v, {-h, -h, h}, {0, 1, 0}, {0, 0, -1}, ny, nz, {-1, 0, 0});
  GridFace(v, {-h, h, -h}, {0, 0, 1}, {1, 0, 0}, nz, nx, {0, 1, 0});
  GridFace(v, {-h, -h, h}, {0, 0, -1}, {1, 0, 0}, nz, nx, {0, -1, 0});
  GridFace(v, {h, -h, h}, {0, 1, 0}, {-1, 0, 0}, ny, nx, {0, 0, 1});
  GridFace(v, {-h, -h, -h}, {0, 1, 0}, {1, 0, 0}, ny, nx, {0, 0, -1});
  return v;
}

std::vector<Vertex> PrimitiveMesh(MeshRenderer::Shape shape) {
  switch (shape) {
    case MeshRenderer::Shape::kBox:
      return Box();
    case MeshRenderer::Shape::kCylinder:
      return Cylinder(kRoundSides);
    case MeshRenderer::Shape::kSphere:
      return Sphere();
    case MeshRenderer::Shape::kPlane:
      return Plane();
    case MeshRenderer::Shape::kDisc:
      return Disc(kRoundSides);
  }
  return {};
}

std::vector<Vertex> RoundMesh(MeshRenderer::Shape shape, int sides) {
  if (shape == MeshRenderer::Shape::kDisc) return Disc(sides);
  if (shape == MeshRenderer::Shape::kCylinder) return Cylinder(sides);
  return PrimitiveMesh(shape);
}

int RoundSides(float radiusPixels) {
  // An n-gon about a circle of radius r strays r (1 - cos(pi / n)) from it.
  for (int sides : {12, 16})
    if (radiusPixels * (1 - std::cos(kPi / static_cast<float>(sides))) <= 0.5f) return sides;
  return kRoundSides;
}

IndexedMesh Indexed(const std::vector<Vertex>& triangles) {
  // Keyed by the bits, so only exact twins are merged: what is drawn stays
  // exactly what the list said.
  auto less = [](const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof a) < 0; };
  std::map<Vertex, std::uint32_t, decltype(less)> seen(less);
  IndexedMesh out;
  out.indices.reserve(triangles.size());
  for (const Vertex& v : triangles) {
    auto [it, added] = seen.try_emplace(v, static_cast<std::uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace ps::gl
