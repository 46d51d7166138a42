// Draws the 3D world from the main camera: every active MeshRenderer lit by
// one directional light with soft ambient, the sky's gradient behind, fog
// toward the horizon colour, and blob shadows under vehicles and bodies.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mesh_renderer.h"
#include "platform/render/depth_halves.h"
#include "platform/render/gl_shader.h"
#include "platform/render/mat4.h"
#include "platform/render/primitive_mesh.h"

namespace ps {

class GameObject;
class Runtime;

class GlWorldRenderer {
 public:
  GlWorldRenderer() = default;
  ~GlWorldRenderer();
  GlWorldRenderer(const GlWorldRenderer&) = delete;
  GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

  // Needs a current GL context; false with `error` set when shaders fail.
  bool Init(bool gles, std::string* error);
  // Draws into the current viewport, whose width over height is `aspect`,
  // in the part of the depth range `depth` gives (the buffer cleared, or
  // left by a frame that gave every pixel a depth in the other half).
  // Returns whether every pixel of the viewport got a depth.
  bool Draw(Runtime& rt, float aspect, const gl::DepthHalves::Frame& depth = {});
  // What Draw tells the main camera about the view, for a frame not drawn.
  static void MatchAspect(Runtime& rt, float aspect);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;        // indices; the shadow's quad_ has none and counts vertices
    GLuint instancedVao = 0;  // the vertices with instanceVbo_'s per-instance values
    // The vertices' places and the indices, which the fog split sorts each
    // frame for grids.
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
  };
  // What an instanced call gives each shape: column-major matrices, colour.
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
  };
  struct LitProgram {
    gl::Shader shader;
    GLint model = -1, normal = -1, color = -1;
  };
  // How a mesh meets the fog: whether any of it lies past where the fog
  // starts, and the grid cells along its axes that keep per-vertex fog true.
  struct FogReach {
    bool pastStart = false;
    std::array<int, 3> axes{1, 1, 1};
    int cells = 1;
  };
  static FogReach Reach(const gl::Mat4& world, Vec3 eye);
  void UploadMesh(Mesh& m, const std::vector<gl::Vertex>& triangles);
  // A box or plane cut into cells, made on first use.
  const Mesh& Grid(MeshRenderer::Shape shape, std::array<int, 3> cells);
  // Over what `ground` (an opaque unit plane's world matrix, or null)
  // leaves of the viewport.
  void DrawSky(Runtime& rt, const gl::Mat4& proj, const gl::Mat4& view, const gl::Mat4* ground,
               const gl::DepthHalves::Frame& depth);
  void DepthRange(float nearDepth, float farDepth) const;
  void DrawShadows(Runtime& rt, const gl::Mat4& viewProj);

  bool gles_ = false;
  LitProgram lit_;          // lit per pixel, fog per vertex: curved shapes
  LitProgram litPixelFog_;  // and fog per pixel: large curved shapes in the fog
  // Lit and fogged per vertex, many shapes a call: flat-faced shapes, and
  // one colour a face for those short of the fog.
  gl::Shader flatLit_, flatLitNear_;
  GLuint instanceVbo_ = 0;
  GLuint splitEbo_ = 0;  // a grid's cells short of the fog, then the rest
  std::vector<std::uint32_t> nearCells_, farCells_;
  std::vector<Instance> instances_;  // the run being gathered
  gl::Shader sky_, shadow_;
  std::array<Mesh, 4> meshes_{};              // by MeshRenderer::Shape
  std::map<std::array<int, 4>, Mesh> grids_;  // by shape and cells along x, y, z
  Mesh quad_;                                 // the shadow's square, y = 0
  GLuint skyVao_ = 0, skyVbo_ = 0;            // the sky's triangles, made each frame
};

// The world matrix of an object: its transform and every parent's.
gl::Mat4 WorldMatrix(const GameObject& object);

}  // namespace ps
