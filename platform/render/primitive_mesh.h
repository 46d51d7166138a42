// The primitive shapes world objects are drawn with, each fitting the unit
// cube about the object's origin before its scale: a 1x1x1 box, a cylinder
// and a sphere of diameter 1 (the cylinder 1 tall along y), a 1x1 plane
// and a disc of diameter 1 lying at y = 0 facing up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/mesh_renderer.h"

namespace ps::gl {

struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
};

// Cylinders and discs go round in this many sides, or fewer when small on
// screen (RoundMesh).
constexpr int kRoundSides = 24;

// A triangle list with outward normals.
std::vector<Vertex> PrimitiveMesh(MeshRenderer::Shape shape);

// A cylinder or disc with `sides` sides (other shapes as PrimitiveMesh).
std::vector<Vertex> RoundMesh(MeshRenderer::Shape shape, int sides);

// The fewest sides drawn (12, 16 or kRoundSides) that keep the outline of a
// round shape of radius `radiusPixels` on screen within half a pixel of its
// circle: the software renderer sets up every triangle it is sent.
int RoundSides(float radiusPixels);

// A box or plane whose faces are cut into `cells` (along x, y, z) equal
// rectangles, so values worked out per vertex can follow the distance
// across a large face. The surface is the same as the primitive's.
std::vector<Vertex> GridMesh(MeshRenderer::Shape shape, std::array<int, 3> cells);

// A triangle list as its distinct vertices and the indices that walk its
// triangles in the same order, so a vertex corners share is worked out once.
struct IndexedMesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};
IndexedMesh Indexed(const std::vector<Vertex>& triangles);

}  // namespace ps::gl
