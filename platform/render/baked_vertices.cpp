#include "platform/render/baked_vertices.h"

#include "platform/render/gl_world_pass.h"
#include "platform/render/primitive_mesh.h"

namespace ps::gl {
namespace {

// One piece's vertices placed, its normals turned as the instanced path
// turns them (the same normal matrix), and the triangles of its faces
// drawn wound back where the placing mirrors them.
void Place(const BakedPiece& p, const IndexedMesh& shape, std::vector<BakedVertex>& vertices,
           std::vector<std::uint32_t>& indices) {
  Mat4 placed;
  const Vec3 columns[] = {p.x, p.y, p.z, p.origin};
  for (int c = 0; c < 4; ++c) {
    placed.at(0, c) = columns[c].x;
    placed.at(1, c) = columns[c].y;
    placed.at(2, c) = columns[c].z;
    placed.at(3, c) = c == 3 ? 1.0f : 0.0f;
  }
  const MeshInstance turn = MeshInstance::Of(placed, p.color);
  const float* m = turn.normal;  // column-major
  const float det = Dot(p.x, Cross(p.y, p.z));
  // Only the vertices of faces drawn are placed: each one costs its shading.
  std::vector<std::uint32_t> placedAt(shape.vertices.size(), UINT32_MAX);
  auto index = [&](std::uint32_t i) {
    if (placedAt[i] != UINT32_MAX) return placedAt[i];
    const Vertex& v = shape.vertices[i];
    const Vec3 at = p.origin + p.x * v.px + p.y * v.py + p.z * v.pz;
    const Vec3 n =
        Vec3{m[0] * v.nx + m[3] * v.ny + m[6] * v.nz, m[1] * v.nx + m[4] * v.ny + m[7] * v.nz,
             m[2] * v.nx + m[5] * v.ny + m[8] * v.nz}
            .Normalized();
    placedAt[i] = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(
        {at.x, at.y, at.z, n.x, n.y, n.z, p.color.r, p.color.g, p.color.b, p.color.a});
    return placedAt[i];
  };
  const bool mirrored = det < 0;
  for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    const Vertex& first = shape.vertices[shape.indices[i]];
    if (!(p.faces & FaceBit({first.nx, first.ny, first.nz}))) continue;
    indices.push_back(index(shape.indices[i]));
    indices.push_back(index(shape.indices[mirrored ? i + 2 : i + 1]));
    indices.push_back(index(shape.indices[mirrored ? i + 1 : i + 2]));
  }
}

}  // namespace

BakedVertices PlaceGeometry(const BakedGeometry& geometry) {
  const IndexedMesh box = Indexed(PrimitiveMesh(MeshRenderer::Shape::kBox));
  const IndexedMesh plane = Indexed(PrimitiveMesh(MeshRenderer::Shape::kPlane));
  BakedVertices out;
  for (const BakedPiece& p : geometry.pieces)
    Place(p, p.shape == MeshRenderer::Shape::kPlane ? plane : box, out.vertices, out.indices);
  return out;
}

}  // namespace ps::gl
