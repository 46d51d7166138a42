// The primitive shapes world objects are drawn with, each fitting the unit
// cube about the object's origin before its scale: a 1x1x1 box, a cylinder
// and a sphere of diameter 1 (the cylinder 1 tall along y), and a 1x1
// plane lying at y = 0 facing up.
#pragma once

#include <vector>

#include "core/mesh_renderer.h"

namespace ps::gl {

struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
};

// A triangle list with outward normals.
std::vector<Vertex> PrimitiveMesh(MeshRenderer::Shape shape);

}  // namespace ps::gl
