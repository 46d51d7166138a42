#include "platform/render/gl_world_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/fog_split.h"
#include "platform/render/gl_world_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/view_cull.h"

namespace ps::gl {
namespace {

// Grid cells of faces that reach into the fog are at most this long: the
// distance to a cell 70 m off, where the fog starts, is linear across it to
// within 2 m, under a shade of fog.
constexpr float kFogCell = 32;
constexpr int kMaxCells = 64;

// The inverse transpose of the matrix's upper 3x3: normals under scale.
std::array<float, 9> NormalMatrix(const Mat4& m) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
        c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
        c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
  float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
        c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
  float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
  float s = std::abs(det) > 1e-12f ? 1 / det : 0;
  // The cofactors over the determinant, column-major: column j holds
  // cofactor column j (row j would give the inverse, which turns normals
  // the wrong way round under a rotation).
  return {c00 * s, c10 * s, c20 * s, c01 * s, c11 * s, c21 * s, c02 * s, c12 * s, c22 * s};
}

// The world's view mirrors z, so a front face that winds anticlockwise in
// the world does so clockwise on screen, unless the model mirrors too.
bool Mirrored(const Mat4& m) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  const float det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
                    a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                    a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
  return det < 0;
}

// Opaque planes' area, to find the ground: the unit plane spans x and z.
float PlaneArea(const Mat4& w) {
  const Vec3 x{w.at(0, 0), w.at(1, 0), w.at(2, 0)}, z{w.at(0, 2), w.at(1, 2), w.at(2, 2)};
  return Cross(x, z).Length();
}

}  // namespace

MeshInstance MeshInstance::Of(const Mat4& w, Color c) {
  MeshInstance i;
  std::copy(w.m.begin(), w.m.end(), i.model);
  const auto n = NormalMatrix(w);
  std::copy(n.begin(), n.end(), i.normal);
  i.color[0] = c.r, i.color[1] = c.g, i.color[2] = c.b, i.color[3] = c.a;
  return i;
}

void FaceCulling::Set(bool cull, bool mirrored) {
  if (cull != on_) {
    on_ = cull;
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  }
  if (cull) glFrontFace(mirrored ? GL_CCW : GL_CW);
}

InstanceBatch::~InstanceBatch() { glDeleteBuffers(1, &vbo_); }

void InstanceBatch::Init() { glGenBuffers(1, &vbo_); }

bool InstanceBatch::Add(const Run& run, const MeshInstance& instance, FaceCulling& culling) {
  const bool drew = run != run_ && Flush(culling);
  run_ = run;
  instances_.push_back(instance);
  return drew;
}

bool InstanceBatch::Flush(FaceCulling& culling) {
  if (instances_.empty()) return false;
  run_.program->Use();
  culling.Set(run_.cull, run_.mirrored);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.data(), GL_STREAM_DRAW);
  glBindVertexArray(run_.mesh->instancedVao);
  glDrawElementsInstanced(GL_TRIANGLES, run_.mesh->count, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances_.size()));
  instances_.clear();
  run_ = {};
  return true;
}

void InstanceBatch::Upload(const MeshInstance& instance) const {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(MeshInstance), &instance, GL_STREAM_DRAW);
}

FogReach Reach(const Mat4& w, Vec3 eye, float fogStart) {
  FogReach r;
  // The shapes fit the unit cube, and the distance is largest at a corner.
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    far = std::max(far, (w.TransformPoint(corner) - eye).Length());
  }
  r.pastStart = far > fogStart;
  for (int a = 0; a < 3; ++a) {
    const float length = Vec3{w.at(0, a), w.at(1, a), w.at(2, a)}.Length();
    // Whole powers of two, so a box whose size changes meets only a few
    // grids and the cache stays small.
    const int needed = std::clamp(static_cast<int>(std::ceil(length / kFogCell)), 1, kMaxCells);
    r.axes[static_cast<std::size_t>(a)] =
        static_cast<int>(std::bit_ceil(static_cast<unsigned>(needed)));
  }
  r.cells = r.axes[0] * r.axes[1] * r.axes[2];
  return r;
}

WorldPass::~WorldPass() { glDeleteBuffers(1, &splitEbo_); }

void WorldPass::Init() { glGenBuffers(1, &splitEbo_); }

void WorldPass::Begin(const Mat4& viewProj, Vec3 eye, float fogStart, float pixelScale) {
  viewProj_ = viewProj;
  eye_ = eye;
  fogStart_ = fogStart;
  pixelScale_ = pixelScale;
  current_ = nullptr;
  ground_.reset();
  groundArea_ = 0;
}

void WorldPass::Draw(const MeshRenderer& m) {
  // Kept in the scene's order, so coplanar faces resolve as before.
  const Mat4 w = WorldMatrix(m.gameObject());
  if (OutsideView(viewProj_ * w)) return;  // a draw call spared
  const FogReach reach = Reach(w, eye_, fogStart_);
  const bool flat = m.shape == MeshRenderer::Shape::kBox || m.shape == MeshRenderer::Shape::kPlane;
  const bool intoFog = reach.pastStart && reach.cells > 1;
  const bool opaque = m.color.a >= 0.999f;
  // Planes show both sides; a disc is a mark seen from its front only.
  const bool cull = opaque && m.shape != MeshRenderer::Shape::kPlane;
  if (opaque && m.shape == MeshRenderer::Shape::kPlane && PlaneArea(w) > groundArea_) {
    groundArea_ = PlaneArea(w);
    ground_ = w;
  }
  if (flat && intoFog && DrawSplit(m, w, reach, cull)) return;
  // A cylinder (a wheel, a coin, a cone) is lit per vertex too, its colour
  // interpolated round it: with the light diffuse only, its 24 sides look
  // the same as lit per pixel, and it joins the instanced runs instead of
  // being a call of its own; so does a disc, flat but round.
  const bool roundish =
      (m.shape == MeshRenderer::Shape::kCylinder || m.shape == MeshRenderer::Shape::kDisc) &&
      !intoFog;
  if (flat || roundish) {
    const WorldMesh* mesh = intoFog ? &tools_.grid(m.shape, reach.axes)
                                    : &(*tools_.shapes)[static_cast<std::size_t>(m.shape)];
    if (roundish) {
      // As many sides as keep its outline within half a pixel of round.
      const int sides = RoundSides(RadiusOnScreen(w, eye_, pixelScale_));
      if (sides < kRoundSides && tools_.round) mesh = &tools_.round(m.shape, sides);
    }
    const InstanceBatch::Run run{reach.pastStart || roundish ? tools_.flatLit : tools_.flatLitNear,
                                 mesh, cull, cull && Mirrored(w)};
    if (tools_.batch->Add(run, MeshInstance::Of(w, m.color), culling_)) current_ = nullptr;
    return;
  }
  DrawCurved(m, w, intoFog, cull);
}

bool WorldPass::DrawSplit(const MeshRenderer& m, const Mat4& w, const FogReach& reach, bool cull) {
  // The same colours as drawing the whole grid interpolated.
  const WorldMesh& grid = tools_.grid(m.shape, reach.axes);
  SplitByFog(grid.positions, grid.indices, w, eye_, fogStart_, &nearCells_, &farCells_);
  if (nearCells_.empty() || farCells_.empty()) return false;
  Flush();
  tools_.batch->Upload(MeshInstance::Of(w, m.color));
  culling_.Set(cull, cull && Mirrored(w));
  glBindVertexArray(grid.instancedVao);
  // The grid's own index buffer is put back after: the vertex array keeps
  // whichever is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, splitEbo_);
  const std::size_t nearCount = nearCells_.size(), farCount = farCells_.size();
  nearCells_.insert(nearCells_.end(), farCells_.begin(), farCells_.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(nearCells_.size() * sizeof(std::uint32_t)),
               nearCells_.data(), GL_STREAM_DRAW);
  tools_.flatLitNear->Use();
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(nearCount), GL_UNSIGNED_INT, nullptr,
                          1);
  tools_.flatLit->Use();
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(farCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(nearCount * sizeof(std::uint32_t)), 1);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grid.ebo);
  current_ = nullptr;
  return true;
}

void WorldPass::DrawCurved(const MeshRenderer& m, const Mat4& w, bool intoFog, bool cull) {
  Flush();
  const LitProgram* p = intoFog ? tools_.litPixelFog : tools_.lit;
  if (p != current_) {
    current_ = p;
    p->shader.Use();
  }
  auto n = NormalMatrix(w);
  glUniformMatrix4fv(p->model, 1, GL_FALSE, w.data());
  glUniformMatrix3fv(p->normal, 1, GL_FALSE, n.data());
  glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
  const WorldMesh& mesh = (*tools_.shapes)[static_cast<std::size_t>(m.shape)];
  glBindVertexArray(mesh.vao);
  // Closed opaque shapes hide their own far side, which then need not be
  // drawn; a mirrored matrix turns the winding round.
  culling_.Set(cull, cull && Mirrored(w));
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void WorldPass::Flush() {
  if (tools_.batch->Flush(culling_)) current_ = nullptr;
}

void WorldPass::End() {
  Flush();
  culling_.Set(false, false);
  current_ = nullptr;
}

}  // namespace ps::gl
