// The world's meshes for one frame from one camera, each drawn the way its
// shape, size and distance call for, in the scene's order; runs of flat
// shapes go out as instanced calls.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/math.h"
#include "core/mesh_renderer.h"
#include "platform/render/gl_shader.h"
#include "platform/render/mat4.h"

namespace ps::gl {

struct WorldMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;        // indices; the shadow's quad has none and counts vertices
  GLuint instancedVao = 0;  // the vertices with InstanceBatch's per-instance values
  // The vertices' places and the indices, which the fog split sorts each
  // frame for grids.
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
};

// What an instanced call gives each shape: column-major matrices, colour.
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];

  static MeshInstance Of(const Mat4& world, Color color);
};

struct LitProgram {
  Shader shader;
  GLint model = -1, normal = -1, color = -1;
};

// The far sides of closed shapes culled or not, GL told only of changes.
class FaceCulling {
 public:
  // `mirrored`: the model's matrix turns the winding round.
  void Set(bool cull, bool mirrored);

 private:
  bool on_ = false;
};

// Flat shapes in a row that share a mesh, a program and culling go out in
// one instanced call: in the scene's order still, a software renderer's
// cost per call spared.
class InstanceBatch {
 public:
  struct Run {
    const Shader* program = nullptr;
    const WorldMesh* mesh = nullptr;
    bool cull = false, mirrored = false;
    bool operator==(const Run&) const = default;
  };

  InstanceBatch() = default;
  ~InstanceBatch();
  InstanceBatch(const InstanceBatch&) = delete;
  InstanceBatch& operator=(const InstanceBatch&) = delete;

  // Needs a current GL context.
  void Init();
  // The per-instance values' buffer, for the meshes' instanced vertex arrays.
  GLuint buffer() const { return vbo_; }
  // Adds a shape to the run gathered; one of another run first draws that
  // (true then: a program was put in use).
  bool Add(const Run& run, const MeshInstance& instance, FaceCulling& culling);
  // Draws the run gathered; false when there was none.
  bool Flush(FaceCulling& culling);
  // Puts one instance's values in the buffer, for a call of its own.
  void Upload(const MeshInstance& instance) const;

 private:
  GLuint vbo_ = 0;
  Run run_;
  std::vector<MeshInstance> instances_;
};

// How a mesh meets the fog: whether any of it lies past where the fog
// starts, and the grid cells along its axes that keep per-vertex fog true.
struct FogReach {
  bool pastStart = false;
  std::array<int, 3> axes{1, 1, 1};
  int cells = 1;
};
FogReach Reach(const Mat4& world, Vec3 eye, float fogStart);

// What a pass draws with, owned by the renderer and kept from frame to frame.
struct WorldPassTools {
  const LitProgram* lit = nullptr;          // lit per pixel, fog per vertex: curved shapes
  const LitProgram* litPixelFog = nullptr;  // and fog per pixel: large curved shapes in the fog
  // Lit and fogged per vertex, many shapes a call: flat-faced shapes, and
  // one colour a face for those short of the fog.
  const Shader* flatLit = nullptr;
  const Shader* flatLitNear = nullptr;
  const std::array<WorldMesh, MeshRenderer::kShapes>* shapes = nullptr;  // by MeshRenderer::Shape
  // A box or plane cut into cells, made on first use.
  std::function<const WorldMesh&(MeshRenderer::Shape, std::array<int, 3>)> grid;
  // A cylinder or disc with fewer sides than `shapes`' own, made on first use.
  std::function<const WorldMesh&(MeshRenderer::Shape, int)> round;
  InstanceBatch* batch = nullptr;
};

class WorldPass {
 public:
  explicit WorldPass(WorldPassTools tools) : tools_(std::move(tools)) {}
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Needs a current GL context.
  void Init();

  // A new frame: the programs' view uniforms are set already.
  // `pixelScale`: how many pixels a length at unit distance spans.
  void Begin(const Mat4& viewProj, Vec3 eye, float fogStart, float pixelScale);
  // Draws `mesh` unless it lies wholly outside the view.
  void Draw(const MeshRenderer& mesh);
  // Ends a run of Draws: what is batched is drawn and culling turned off;
  // others may use programs until the next Draw.
  void End();
  // The largest opaque plane drawn this frame, or null.
  const Mat4* ground() const { return ground_ ? &*ground_ : nullptr; }

 private:
  // Cells short of the fog in one colour each, the rest interpolated;
  // false when the grid lies all on one side, to be drawn whole.
  bool DrawSplit(const MeshRenderer& mesh, const Mat4& world, const FogReach& reach, bool cull);
  void DrawCurved(const MeshRenderer& mesh, const Mat4& world, bool intoFog, bool cull);
  void Flush();

  WorldPassTools tools_;
  Mat4 viewProj_;
  Vec3 eye_;
  float fogStart_ = 0;
  float pixelScale_ = 0;
  FaceCulling culling_;
  const LitProgram* current_ = nullptr;  // the lit program in use, if any
  std::optional<Mat4> ground_;
  float groundArea_ = 0;
  GLuint splitEbo_ = 0;  // a grid's cells short of the fog, then the rest
  std::vector<std::uint32_t> nearCells_, farCells_;
};

}  // namespace ps::gl
