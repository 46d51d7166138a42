// A merged geometry as one indexed mesh in its object's space, made on the
// CPU: each piece's unit shape placed, its normals turned as the instanced
// path turns them, its colour on every vertex, only the faces it draws.
#pragma once

#include <cstdint>
#include <vector>

#include "core/baked_mesh.h"

namespace ps::gl {

struct BakedVertex {
  float px, py, pz;
  float nx, ny, nz;
  float r, g, b, a;
};

struct BakedVertices {
  std::vector<BakedVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, wound as the shapes are
};

BakedVertices PlaceGeometry(const BakedGeometry& geometry);

}  // namespace ps::gl
