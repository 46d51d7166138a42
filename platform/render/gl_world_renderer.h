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
#include "platform/render/frame_breakdown.h"
#include "platform/render/gl_baked_pass.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_world_pass.h"
#include "platform/render/mat4.h"
#include "platform/render/primitive_mesh.h"

namespace ps {

class GameObject;
class Runtime;

class GlWorldRenderer {
 public:
  GlWorldRenderer();
  ~GlWorldRenderer();
  GlWorldRenderer(const GlWorldRenderer&) = delete;
  GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

  // Needs a current GL context; false with `error` set when shaders fail.
  bool Init(bool gles, std::string* error);
  // Draws into the current viewport, whose width over height is `aspect`,
  // in the part of the depth range `depth` gives (the buffer cleared, or
  // left by a frame that gave every pixel a depth in the other half).
  // Returns whether every pixel of the viewport got a depth.
  // With a breakdown, each pass is marked there.
  bool Draw(Runtime& rt, float aspect, const gl::DepthHalves::Frame& depth = {},
            FrameBreakdown* breakdown = nullptr);
  // What Draw tells the main camera about the view, for a frame not drawn.
  static void MatchAspect(Runtime& rt, float aspect);

 private:
  void UploadMesh(gl::WorldMesh& m, const std::vector<gl::Vertex>& triangles);
  // A box or plane cut into cells, made on first use.
  const gl::WorldMesh& Grid(MeshRenderer::Shape shape, std::array<int, 3> cells);
  // A cylinder or disc with fewer sides, made on first use.
  const gl::WorldMesh& Round(MeshRenderer::Shape shape, int sides);
  // Over what `ground` (an opaque unit plane's world matrix, or null)
  // leaves of `viewport` (x, y, width, height).
  void DrawSky(Runtime& rt, const gl::Mat4& proj, const gl::Mat4& view, const gl::Mat4* ground,
               const gl::DepthHalves::Frame& depth, const GLint viewport[4]);
  void DepthRange(float nearDepth, float farDepth) const;
  void DrawShadows(Runtime& rt, const gl::Mat4& viewProj);

  bool gles_ = false;
  gl::LitProgram lit_, litPixelFog_;  // see gl::WorldPassTools
  gl::Shader flatLit_, flatLitNear_;
  gl::Shader bakedLit_, bakedLitNear_;  // see gl::BakedPass
  gl::InstanceBatch batch_;
  gl::Shader sky_, shadow_;
  std::array<gl::WorldMesh, MeshRenderer::kShapes> meshes_{};  // by MeshRenderer::Shape
  std::map<std::array<int, 4>, gl::WorldMesh> grids_;          // by shape and cells along x, y, z
  std::map<std::array<int, 2>, gl::WorldMesh> rounds_;         // by shape and sides
  gl::WorldMesh quad_;                                         // the shadow's square, y = 0
  GLuint skyVao_ = 0, skyVbo_ = 0;  // the sky's triangles, made each frame
  // Declared last: they point at the programs and meshes above.
  gl::WorldPass pass_;
  gl::BakedPass baked_;
};

// The world matrix of an object: its transform and every parent's.
gl::Mat4 WorldMatrix(const GameObject& object);

}  // namespace ps
