#include "platform/render/gl_world_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/baked_mesh.h"
#include "core/camera.h"
#include "core/ground_outline.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/sky_cover.h"

namespace ps {
namespace {

// Fog follows the distance, which is close to linear across anything small
// next to how far it is; large faces are drawn cut into a grid (see
// gl::WorldPass), so it is worked out per vertex. `fog` is where it starts and
// where it is thickest.
const char* kFogFunction = R"(
float Fog(vec3 toEye, vec2 fog) {
  return clamp((length(toEye) - fog.x) / (fog.y - fog.x), 0.0, 1.0) * 0.85;
}
)";

// The one directional light with its soft ambient; kLightDir is put in
// front (see LightSource).
const char* kLightFunction = R"(
vec3 LitColor(vec3 base, vec3 ambient, vec3 n) {
  float diffuse = max(dot(n, -kLightDir), 0.0);
  return base * (ambient + vec3(1.0, 0.97, 0.9) * 0.6 * diffuse);
}
)";

// What the vertex shaders share of the view. A fragment shader reads no
// uniforms: on a software renderer every read of one costs in each pixel,
// so what a pixel needs comes as a flat value from its vertices.
const char* kViewUniforms = R"(
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uFog;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
)";

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uColor;
out vec3 vNormal;
out vec3 vToEye;
out float vFog;
flat out vec4 vBase;
flat out vec3 vAmbient;
flat out vec3 vFogColor;
flat out vec2 vFogRange;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vToEye = w.xyz - uEye;
  vNormal = uNormal * aNormal;
  vFog = Fog(vToEye, uFog);
  vBase = uColor;
  vAmbient = uAmbient;
  vFogColor = uFogColor;
  vFogRange = uFog;
  gl_Position = uViewProj * w;
}
)";

// Spheres, and cylinders in the fog, are lit per pixel.
const char* kLitFragment = R"(
in vec3 vNormal;
in float vFog;
flat in vec4 vBase;
flat in vec3 vAmbient;
flat in vec3 vFogColor;
out vec4 fragColor;
void main() {
  vec3 lit = LitColor(vBase.rgb, vAmbient, normalize(vNormal));
  fragColor = vec4(mix(lit, vFogColor, vFog), vBase.a);
}
)";

// A large curved shape, not cut into a grid, keeps its fog per pixel.
const char* kLitPixelFogFragment = R"(
in vec3 vNormal;
in vec3 vToEye;
flat in vec4 vBase;
flat in vec3 vAmbient;
flat in vec3 vFogColor;
flat in vec2 vFogRange;
out vec4 fragColor;
void main() {
  vec3 lit = LitColor(vBase.rgb, vAmbient, normalize(vNormal));
  fragColor = vec4(mix(lit, vFogColor, Fog(vToEye, vFogRange)), vBase.a);
}
)";

// Shapes whose faces are flat (boxes, planes) have one normal per face, so
// their light is the same at every vertex of a face: the whole colour is
// worked out per vertex. Drawn instanced, a run of shapes a call, each
// instance bringing its matrices and colour.
const char* kFlatLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
out vec3 vColor;
flat out float vAlpha;
void main() {
  vec4 w = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  vColor = mix(LitColor(aColor.rgb, uAmbient, n), uFogColor, Fog(w.xyz - uEye, uFog));
  vAlpha = aColor.a;
  gl_Position = uViewProj * w;
}
)";

// Merged still scenery: the same light and fog with the colour and the
// normal from each vertex, placed already, under one matrix.
const char* kBakedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
out vec3 vColor;
flat out float vAlpha;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(uModel) * aNormal);
  vColor = mix(LitColor(aColor.rgb, uAmbient, n), uFogColor, Fog(w.xyz - uEye, uFog));
  vAlpha = aColor.a;
  gl_Position = uViewProj * w;
}
)";

const char* kFlatLitFragment = R"(
in vec3 vColor;
flat in float vAlpha;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, vAlpha);
}
)";

// Drawn last at the far plane, so it only fills what nothing covers, and
// only over the screen the ground leaves; the view ray is linear across the
// screen, so it is worked out per vertex.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPos;
out vec3 vDir;
flat out vec3 vTop;
flat out vec3 vHorizon;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
void main() {
  vDir = uForward + aPos.x * uRight + aPos.y * uUp;
  vTop = uTop;
  vHorizon = uHorizon;
  gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vDir;
flat in vec3 vTop;
flat in vec3 vHorizon;
out vec4 fragColor;
void main() {
  float y = vDir.y * inversesqrt(dot(vDir, vDir));
  // Above the horizon the gradient, below it darker toward the ground;
  // without a branch, which a software renderer would take both sides of.
  vec3 c = mix(vHorizon, vTop, sqrt(max(y, 0.0))) * (1.0 - 0.25 * clamp(-y * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uAlpha;
out vec2 vLocal;
flat out float vAlpha;
void main() {
  vLocal = aPos.xz * 2.0;
  vAlpha = uAlpha;
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

const char* kShadowFragment = R"(
in vec2 vLocal;
flat in float vAlpha;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  fragColor = vec4(0.0, 0.0, 0.0, vAlpha * (1.0 - smoothstep(0.45, 1.0, r)));
}
)";

// Short of the fog a flat face has one colour, which then needs no
// interpolating across it.
std::string Flat(const char* source) {
  std::string s = source;
  for (const char* decl : {"out vec3 vColor;", "in vec3 vColor;"})
    if (auto at = s.find(decl); at != std::string::npos) s.insert(at, "flat ");
  return s;
}

// From above and to the side, so box faces read as different shades.
const Vec3 kLightDir = Vec3{-0.45f, -1.0f, 0.6f}.Normalized();

// The light's direction as a GLSL constant, in front of kLightFunction.
std::string LightSource() {
  char buf[96];
  std::snprintf(buf, sizeof buf, "const vec3 kLightDir = vec3(%.9g, %.9g, %.9g);\n", kLightDir.x,
                kLightDir.y, kLightDir.z);
  return buf + std::string(kLightFunction);
}

// Fog starts past the level's far end and never fully hides the sky.
constexpr float kFogStart = 70, kFogEnd = 320;
void Upload(GLuint& vao, GLuint& vbo, const std::vector<gl::Vertex>& v) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(gl::Vertex)), v.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(gl::Vertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

void Vec3Uniform(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void ColorUniform(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

bool CastsBlobShadow(const GameObject& o) {
  const std::string& n = o.name();
  return n.starts_with("rally") || n.starts_with("retro");
}

// Where the unit cube goes about each look of `o`'s subtree: a mesh's
// shape, a merged mesh's bounds.
void CollectLooks(const GameObject& o, std::vector<gl::Mat4>& out) {
  if (!o.activeSelf()) return;
  if (auto* m = o.GetComponent<MeshRenderer>(); m && m->enabled() && !m->destroyed())
    out.push_back(WorldMatrix(o));
  Vec3 lo, hi;
  if (auto* b = o.GetComponent<BakedMesh>();
      b && b->enabled() && !b->destroyed() && b->geometry && BoundsOf(*b->geometry, lo, hi))
    out.push_back(WorldMatrix(o) * gl::Mat4::Trs((lo + hi) * 0.5f, Quat{}, hi - lo));
  for (const GameObject* c : o.children()) CollectLooks(*c, out);
}

}  // namespace

gl::Mat4 WorldMatrix(const GameObject& object) {
  const Transform& t = object.transform();
  gl::Mat4 local = gl::Mat4::Trs(t.localPosition(), t.localRotation(), t.localScale());
  return object.parent() ? WorldMatrix(*object.parent()) * local : local;
}

GlWorldRenderer::GlWorldRenderer()
    : pass_({.lit = &lit_,
             .litPixelFog = &litPixelFog_,
             .flatLit = &flatLit_,
             .flatLitNear = &flatLitNear_,
             .shapes = &meshes_,
             .grid = [this](MeshRenderer::Shape shape, std::array<int, 3> cells)
                 -> const gl::WorldMesh& { return Grid(shape, cells); },
             .round = [this](MeshRenderer::Shape shape, int sides) -> const gl::WorldMesh& {
               return Round(shape, sides);
             },
             .batch = &batch_}),
      baked_(&bakedLit_, &bakedLitNear_) {}

GlWorldRenderer::~GlWorldRenderer() {
  for (gl::WorldMesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteVertexArrays(1, &m.instancedVao);
  }
  auto drop = [](gl::WorldMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteVertexArrays(1, &m.instancedVao);
  };
  for (auto& [key, m] : grids_) drop(m);
  for (auto& [key, m] : rounds_) drop(m);
  glDeleteBuffers(1, &quad_.vbo);
  glDeleteVertexArrays(1, &quad_.vao);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteVertexArrays(1, &skyVao_);
}

bool GlWorldRenderer::Init(bool gles, std::string* error) {
  gles_ = gles;
  auto fog = [](const std::string& source) { return std::string(kFogFunction) + source; };
  auto lit = [](const std::string& source) { return LightSource() + source; };
  auto view = [](const std::string& source) { return std::string(kViewUniforms) + source; };
  if (!lit_.shader.Build(view(fog(kLitVertex)).c_str(), lit(kLitFragment).c_str(), gles, error) ||
      !litPixelFog_.shader.Build(view(fog(kLitVertex)).c_str(),
                                 lit(fog(kLitPixelFogFragment)).c_str(), gles, error) ||
      !flatLit_.Build(view(lit(fog(kFlatLitVertex))).c_str(), kFlatLitFragment, gles, error) ||
      !flatLitNear_.Build(view(lit(fog(Flat(kFlatLitVertex)))).c_str(),
                          Flat(kFlatLitFragment).c_str(), gles, error) ||
      !bakedLit_.Build(view(lit(fog(kBakedVertex))).c_str(), kFlatLitFragment, gles, error) ||
      !bakedLitNear_.Build(view(lit(fog(Flat(kBakedVertex)))).c_str(),
                           Flat(kFlatLitFragment).c_str(), gles, error) ||
      !sky_.Build(kSkyVertex, kSkyFragment, gles, error) ||
      !shadow_.Build(kShadowVertex, kShadowFragment, gles, error))
    return false;
  batch_.Init();
  pass_.Init();
  for (gl::LitProgram* p : {&lit_, &litPixelFog_}) {
    p->model = p->shader.Uniform("uModel");
    p->normal = p->shader.Uniform("uNormal");
    p->color = p->shader.Uniform("uColor");
  }
  for (int s = 0; s < MeshRenderer::kShapes; ++s)
    UploadMesh(meshes_[s], gl::PrimitiveMesh(static_cast<MeshRenderer::Shape>(s)));
  auto plane = gl::PrimitiveMesh(MeshRenderer::Shape::kPlane);
  Upload(quad_.vao, quad_.vbo, plane);
  quad_.count = static_cast<GLsizei>(plane.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);
  return true;
}

void GlWorldRenderer::MatchAspect(Runtime& rt, float aspect) {
  // The game's visibility checks see the view as drawn.
  if (Camera* cam = Camera::Main(rt)) cam->aspect = aspect;
}

void GlWorldRenderer::DepthRange(float nearDepth, float farDepth) const {
  // Desktop GL before 4.1 has only the double form; ES only the float one.
  gles_ ? glDepthRangef(nearDepth, farDepth) : glDepthRange(nearDepth, farDepth);
}

bool GlWorldRenderer::Draw(Runtime& rt, float aspect, const gl::DepthHalves::Frame& depth,
                           FrameBreakdown* breakdown) {
  const RenderSettings& settings = rt.renderSettings();
  Camera* cam = Camera::Main(rt);
  if (!cam) {
    // No camera (a menu page): the plain horizon colour under its UI. The
    // caller has cleared the depth; colour is cleared inside the viewport only.
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp[0], vp[1], vp[2], vp[3]);
    glClearColor(settings.skybox.horizon.r, settings.skybox.horizon.g, settings.skybox.horizon.b,
                 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    MarkPass(breakdown, FrameBreakdown::kSky);
    return false;
  }
  MatchAspect(rt, aspect);
  const Transform& ct = cam->transform();
  const Vec3 eye = ct.position();
  const gl::Mat4 proj =
      gl::Mat4::Perspective(cam->fieldOfView, aspect, cam->nearClip, cam->farClip);
  const gl::Mat4 view = gl::Mat4::View(eye, ct.rotation());
  const gl::Mat4 viewProj = proj * view;

  for (const gl::Shader* program :
       {&lit_.shader, &litPixelFog_.shader, &flatLit_, &flatLitNear_, &bakedLit_, &bakedLitNear_}) {
    const gl::Shader& sh = *program;
    sh.Use();
    glUniformMatrix4fv(sh.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
    ColorUniform(sh.Uniform("uAmbient"), settings.ambient);
    ColorUniform(sh.Uniform("uFogColor"), settings.skybox.horizon);
    Vec3Uniform(sh.Uniform("uEye"), eye);
    glUniform2f(sh.Uniform("uFog"), kFogStart,
                std::max(kFogStart + 1, std::min(kFogEnd, cam->farClip)));
  }

  glEnable(GL_DEPTH_TEST);
  DepthRange(depth.nearDepth, depth.farDepth);
  glDepthFunc(depth.Func(GL_LESS));
  glDisable(GL_BLEND);
  std::vector<const MeshRenderer*> translucent;
  // Still scenery first: its windows and marks then hide the walls and
  // ground behind them from the depth test instead of being shaded over.
  baked_.Draw(rt, viewProj, eye, kFogStart);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A length at unit distance across the middle of the view, in pixels.
  pass_.Begin(viewProj, eye, kFogStart, 0.5f * static_cast<float>(viewport[3]) * proj.at(1, 1));
  for (MeshRenderer* m : rt.AllOfType<MeshRenderer>()) {
    if (m->destroyed() || !m->enabled() || !m->gameObject().activeInHierarchy()) continue;
    if (m->color.a < 0.999f)
      translucent.push_back(m);
    else
      pass_.Draw(*m);
  }
  pass_.End();
  MarkPass(breakdown, FrameBreakdown::kWorld);

  // The sky writes its depth, the far plane's, so that with the ground it
  // gives every pixel one and the next frame need not clear.
  const gl::Mat4* ground = pass_.ground();
  gl::Mat4 outline;
  for (const GroundOutline* g : rt.AllOfType<GroundOutline>())
    if (!g->destroyed() && g->enabled() && g->gameObject().activeInHierarchy()) {
      outline = WorldMatrix(g->gameObject());
      ground = &outline;
      break;
    }
  DrawSky(rt, proj, view, ground, depth, viewport);
  MarkPass(breakdown, FrameBreakdown::kSky);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawShadows(rt, viewProj);
  MarkPass(breakdown, FrameBreakdown::kShadows);
  if (!translucent.empty()) {
    for (const MeshRenderer* m : translucent) pass_.Draw(*m);
    pass_.End();
  }
  MarkPass(breakdown, FrameBreakdown::kTranslucent);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  DepthRange(0, 1);
  glBindVertexArray(0);
  return true;
}

void GlWorldRenderer::UploadMesh(gl::WorldMesh& m, const std::vector<gl::Vertex>& triangles) {
  // Indexed, so a corner that faces share goes through the vertex shader
  // once: on a software renderer that is the main thread's work.
  const gl::IndexedMesh indexed = gl::Indexed(triangles);
  const std::vector<gl::Vertex>& v = indexed.vertices;
  Upload(m.vao, m.vbo, v);
  m.count = static_cast<GLsizei>(indexed.indices.size());
  m.positions.clear();
  for (const gl::Vertex& x : v) m.positions.push_back({x.px, x.py, x.pz});
  m.indices = indexed.indices;
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(std::uint32_t)),
               indexed.indices.data(), GL_STATIC_DRAW);
  // The same vertices with each instance's matrices and colour beside them.
  glGenVertexArrays(1, &m.instancedVao);
  glBindVertexArray(m.instancedVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(gl::Vertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBindBuffer(GL_ARRAY_BUFFER, batch_.buffer());
  const int sizes[] = {4, 4, 4, 4, 3, 3, 3, 4};  // model columns, normal columns, colour
  std::size_t offset = 0;
  for (GLuint i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(gl::MeshInstance),
                          reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(2 + i, 1);
    offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
  }
  glBindVertexArray(0);
}

const gl::WorldMesh& GlWorldRenderer::Grid(MeshRenderer::Shape shape, std::array<int, 3> cells) {
  if (shape == MeshRenderer::Shape::kPlane) cells[1] = 1;
  auto [it, added] =
      grids_.try_emplace({static_cast<int>(shape), cells[0], cells[1], cells[2]}, gl::WorldMesh{});
  if (added) UploadMesh(it->second, gl::GridMesh(shape, cells));
  return it->second;
}

const gl::WorldMesh& GlWorldRenderer::Round(MeshRenderer::Shape shape, int sides) {
  auto [it, added] = rounds_.try_emplace({static_cast<int>(shape), sides}, gl::WorldMesh{});
  if (added) UploadMesh(it->second, gl::RoundMesh(shape, sides));
  return it->second;
}

void GlWorldRenderer::DrawSky(Runtime& rt, const gl::Mat4& proj, const gl::Mat4& view,
                              const gl::Mat4* ground, const gl::DepthHalves::Frame& depth,
                              const GLint viewport[4]) {
  std::array<gl::ClipPoint, 4> corners{};
  if (ground) {
    const gl::Mat4 toClip = proj * view * *ground;
    const Vec3 local[4] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
      const auto c = toClip.TransformHomogeneous(local[i]);
      corners[i] = {c[0], c[1], c[2], c[3]};
    }
  }
  // Without a ground, a quad of no size: the whole screen.
  const std::vector<Vec2> area = gl::SkyOutside(corners, viewport[2], viewport[3]);
  if (area.empty()) return;
  const SkyMaterial& sky = rt.renderSettings().skybox;
  // View rows are the camera's axes (z mirrored); the projection's scale
  // gives how far the screen's edges reach.
  Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)};
  Vec3 up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
  Vec3 forward{-view.at(2, 0), -view.at(2, 1), -view.at(2, 2)};
  sky_.Use();
  Vec3Uniform(sky_.Uniform("uForward"), forward);
  Vec3Uniform(sky_.Uniform("uRight"), right * (1 / proj.at(0, 0)));
  Vec3Uniform(sky_.Uniform("uUp"), up * (1 / proj.at(1, 1)));
  ColorUniform(sky_.Uniform("uTop"), sky.top);
  ColorUniform(sky_.Uniform("uHorizon"), sky.horizon);
  glDepthFunc(depth.Func(GL_LEQUAL));
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(area.size() * sizeof(Vec2)), area.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(area.size()));
  glDepthFunc(depth.Func(GL_LESS));
}

void GlWorldRenderer::DrawShadows(Runtime& rt, const gl::Mat4& viewProj) {
  std::set<const GameObject*> casters;
  for (Rigidbody* body : rt.AllOfType<Rigidbody>())
    if (!body->destroyed() && body->gameObject().activeInHierarchy())
      casters.insert(&body->gameObject());
  for (auto& o : rt.objects())
    if (!o->destroyed() && CastsBlobShadow(*o) && o->activeInHierarchy()) casters.insert(o.get());
  if (casters.empty()) return;

  shadow_.Use();
  glUniformMatrix4fv(shadow_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
  const GLint model = shadow_.Uniform("uModel"), alpha = shadow_.Uniform("uAlpha");
  glBindVertexArray(quad_.vao);
  std::vector<gl::Mat4> looks;
  for (const GameObject* o : casters) {
    looks.clear();
    CollectLooks(*o, looks);
    if (looks.empty()) continue;
    // The footprint in the object's heading: corners of every mesh, turned
    // back by the object's yaw.
    const Vec3 pos = o->transform().position();
    const Vec3 f = o->transform().forward();
    const float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    const Quat unturn = Quat::AngleAxis(-yaw, {0, 1, 0});
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const gl::Mat4& w : looks) {
      for (int i = 0; i < 8; ++i) {
        Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        Vec3 p = unturn * (w.TransformPoint(corner) - pos);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
    }
    const float bottom = pos.y + lo.y;
    float ground = 0;
    RaycastHit hit;
    if (PhysicsWorld* physics = rt.physics();
        physics && physics->Raycast({pos.x, bottom - 0.05f, pos.z}, {0, -1, 0}, 50, &hit))
      ground = hit.point.y;
    const float height = std::max(0.0f, bottom - ground);
    const Vec3 centre =
        pos + Quat::AngleAxis(yaw, {0, 1, 0}) * Vec3{(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
    const Vec3 size{(hi.x - lo.x) * 1.3f + height, 1, (hi.z - lo.z) * 1.2f + height};
    gl::Mat4 w =
        gl::Mat4::Trs({centre.x, ground + 0.04f, centre.z}, Quat::AngleAxis(yaw, {0, 1, 0}), size);
    glUniformMatrix4fv(model, 1, GL_FALSE, w.data());
    glUniform1f(alpha, 0.55f / (1 + height * 0.6f));  // fainter as it lifts off
    glDrawArrays(GL_TRIANGLES, 0, quad_.count);
  }
}

}  // namespace ps
