/*
 * Draws merged meshes from a cache of GL buffers keyed by geometry. Each Draw first frees the
 * buffers of dead geometries, then takes every active object through a distance check, a lookup in
 * MeshOf that uploads on first use, a view test and a choice of program. The GL context must be
 * current throughout, the destructor included.
 */
#include "platform/render/gl_baked_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/runtime.h"
#include "platform/render/baked_vertices.h"
#include "platform/render/gl_world_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/view_cull.h"

namespace ps::gl {

BakedPass::BakedPass(const Shader* smooth, const Shader* flat) : smooth_(smooth), flat_(flat) {}

BakedPass::~BakedPass() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

const BakedPass::Mesh& BakedPass::MeshOf(const std::shared_ptr<const BakedGeometry>& geometry) {
  // The key is a bare address, which a new geometry could be given once the old one is freed. Draw
  // therefore runs DropUnused before any lookup, so a dead geometry's mesh is not found under it.
  auto [it, added] = meshes_.try_emplace(geometry.get());
  Mesh& m = it->second;
  if (!added) return m;
  m.alive = geometry;
  const BakedVertices placed = PlaceGeometry(*geometry);
  const std::vector<BakedVertex>& vertices = placed.vertices;
  const std::vector<std::uint32_t>& indices = placed.indices;
  m.count = static_cast<GLsizei>(indices.size());
  if (!vertices.empty()) {
    // Seeded from a real vertex, since starting at zero would stretch the bounds to the origin.
    m.lo = m.hi = {vertices[0].px, vertices[0].py, vertices[0].pz};
    for (const BakedVertex& v : vertices) {
      m.lo = {std::min(m.lo.x, v.px), std::min(m.lo.y, v.py), std::min(m.lo.z, v.pz)};
      m.hi = {std::max(m.hi.x, v.px), std::max(m.hi.y, v.py), std::max(m.hi.z, v.pz)};
    }
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // Bound while the vertex array is, which records the index buffer in it, so Draw need only bind
  // the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLint sizes[] = {3, 3, 4};  // place, normal, colour
  std::size_t offset = 0;
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(BakedVertex),
                          reinterpret_cast<void*>(offset));
    offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
  }
  glBindVertexArray(0);
  return m;
}

void BakedPass::DropUnused() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.alive.expired()) {
      ++it;
      continue;
    }
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    glDeleteVertexArrays(1, &it->second.vao);
    it = meshes_.erase(it);
  }
}

void BakedPass::Draw(Runtime& rt, const Mat4& viewProj, Vec3 eye, float fogStart) {
  DropUnused();
  const Shader* current = nullptr;
  const GLint smoothModel = smooth_->Uniform("uModel"), flatModel = flat_->Uniform("uModel");
  for (BakedMesh* b : rt.AllOfType<BakedMesh>()) {
    if (b->destroyed() || !b->enabled() || !b->geometry || !b->gameObject().activeInHierarchy())
      continue;
    const Mat4 w = WorldMatrix(b->gameObject());
    const float d = (w.TransformPoint(b->geometry->centre) - eye).Length();
    // Zero means no limit. A near and a far version sharing a limit of 50 and a centre never
    // overlap: at exactly 50 the near one is skipped and the far one drawn.
    if ((b->nearOnly > 0 && d >= b->nearOnly) || (b->farOnly > 0 && d < b->farOnly)) continue;
    const Mesh& m = MeshOf(b->geometry);
    if (m.count == 0) continue;
    // Stretches the unit cube over the mesh's bounds: x from 2 to 6 gives centre 4 and scale 4, so
    // -0.5 lands on 2 and 0.5 on 6.
    const Mat4 box = w * Mat4::Trs((m.lo + m.hi) * 0.5f, Quat{}, m.hi - m.lo);
    if (OutsideView(viewProj * box)) continue;
    // The point of a box farthest from the eye is one of its corners, so if the farthest corner is
    // short of the fog the whole mesh is. The bits of `i` pick the signs: 5 is +x, -y, +z.
    float far = 0;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
      far = std::max(far, (box.TransformPoint(corner) - eye).Length());
    }
    const Shader* program = far > fogStart ? smooth_ : flat_;
    if (program != current) {
      current = program;
      program->Use();
    }
    glUniformMatrix4fv(program == smooth_ ? smoothModel : flatModel, 1, GL_FALSE, w.data());
    glBindVertexArray(m.vao);
    culling_.Set(true, false);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
  }
  culling_.Set(false, false);
  glBindVertexArray(0);
}

}  // namespace ps::gl
