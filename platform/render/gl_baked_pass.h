// Merged still scenery (`BakedMesh`): each geometry is made into one indexed
// mesh when first drawn, its vertices carrying their colour, and kept while
// the geometry lives; a frame draws each in view in one call, in the
// pieces' order, faces turned away culled: the planes merged are marks
// seen only from their front (windows from the street, paint from above).
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "core/baked_mesh.h"
#include "core/math.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_world_pass.h"
#include "platform/render/mat4.h"
#include "platform/render/primitive_mesh.h"

namespace ps {
class Runtime;
}

namespace ps::gl {

class BakedPass {
 public:
  // `smooth` interpolates the colour (fog varies across a face); `flat`
  // gives a face one, for meshes wholly short of the fog. Both take the
  // object's matrix as `uModel`.
  BakedPass(const Shader* smooth, const Shader* flat);
  ~BakedPass();
  BakedPass(const BakedPass&) = delete;
  BakedPass& operator=(const BakedPass&) = delete;

  // The programs' view uniforms are set already; culling is left off.
  void Draw(Runtime& rt, const Mat4& viewProj, Vec3 eye, float fogStart);

 private:
  struct Mesh {
    std::weak_ptr<const BakedGeometry> alive;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;  // indices
    Vec3 lo{}, hi{};    // bounds in the object's space
  };
  const Mesh& MeshOf(const std::shared_ptr<const BakedGeometry>& geometry);
  void DropUnused();

  const Shader* smooth_;
  const Shader* flat_;
  FaceCulling culling_;
  std::map<const BakedGeometry*, Mesh> meshes_;
};

}  // namespace ps::gl
