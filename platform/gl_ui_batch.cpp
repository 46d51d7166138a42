/*
 * Collects quads as triangles in memory and draws them with three shaders that share one vertex
 * layout. Add appends six vertices and either extends the last run or opens a new one; Flush
 * uploads all vertices at once, draws the runs in the order they came, so later quads cover
 * earlier ones, and empties both lists. Init must have succeeded before Flush draws, and every
 * method but Add needs the GL context current.
 */
#include "platform/gl_ui_batch.h"

#include <cstddef>

#include "platform/mat4.h"

namespace ps::gl {
namespace {

// The radius is held to half the shorter side: a 100 by 40 quad asking for 30 gets 20. `flat`
// outputs are not interpolated, which suits values that are the same at all six vertices.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
uniform mat4 uProj;
out vec2 vLocal;
out vec2 vPix;
flat out vec3 vBox;
flat out vec4 vColor;
flat out vec4 vShape;
void main() {
  vLocal = aLocal;
  // What the corners need, worked out once a quad: on a software renderer
  // each value a pixel reads costs in every pixel.
  vPix = (aLocal - 0.5) * aSize;
  vBox = vec3(0.5 * aSize, min(aShape.x, 0.5 * min(aSize.x, aSize.y)));
  vColor = aColor;
  vShape = aShape;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Rounded corners by a signed distance in pixels, so edges stay one pixel
// soft at any scale: vPix is the pixel's offset from the quad's centre,
// vBox its half size and corner radius, in pixels.
const char* kRoundedFunction = R"(
in vec2 vPix;
flat in vec3 vBox;
float Rounded() {
  vec2 q = abs(vPix) - (vBox.xy - vec2(vBox.z));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
  return clamp(0.5 - d, 0.0, 1.0);
}
)";

const char* kPanelFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  c.a *= Rounded();
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// Local y runs up from the quad's bottom, so it is turned over for textures whose first row is the
// top of the picture.
const char* kTexturedFragment = R"(
in vec2 vLocal;
flat in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  vec4 c = vColor * texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y));
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// Bars and rings that show a share: cut by share or by angle. Rare, so
// one shader serves both looks. vShape is (radius, fill, amount, textured).
const char* kFilledFragment = R"(
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  vec4 c = vColor;
  if (vShape.w > 0.5) {
    c *= texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y));
  } else {
    c.a *= Rounded();
  }
  if (vShape.y < 1.5 && vLocal.x > vShape.z) discard;
  if (vShape.y > 1.5) {
    vec2 p = vLocal - 0.5;
    float a = atan(p.x, p.y);
    if (a < 0.0) a += 6.28318530718;
    if (a / 6.28318530718 > vShape.z) discard;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::Init(bool gles, std::string* error) {
  const std::string rounded = kRoundedFunction;
  // In the order of the Program values, which index programs_ and proj_ too.
  const std::string fragments[kProgramCount] = {rounded + kPanelFragment, kTexturedFragment,
                                                rounded + kFilledFragment};
  for (int p = 0; p < kProgramCount; ++p) {
    if (!programs_[p].Build(kVertex, fragments[p].c_str(), gles, error)) return false;
    proj_[p] = programs_[p].Uniform("uProj");
    programs_[p].Use();
    // Acts on the program in use, so it has to follow Use; Flush binds textures to the same unit
    // 0.
    glUniform1i(programs_[p].Uniform("uTexture"), 0);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // With vbo_ bound, the pointer argument is a byte offset into it, and the vertex array remembers
  // buffer and layout for Flush.
  auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, x));
  attribute(1, 2, offsetof(Vertex, u));
  attribute(2, 2, offsetof(Vertex, w));
  attribute(3, 4, offsetof(Vertex, r));
  // Reads radius, fill, amount and textured as one vec4, so these fields must stay together and in
  // this order in Vertex.
  attribute(4, 4, offsetof(Vertex, radius));
  glBindVertexArray(0);
  return true;
}

void UiBatch::Add(const UiQuad& q) {
  // A partial fill wins over a texture, as its shader can sample one too.
  const Program program = q.fill != 0 ? kFilled : q.texture ? kTextured : kPanel;
  const GLuint texture = program == kPanel ? 0 : q.texture;
  const auto first = static_cast<GLint>(vertices_.size());
  // Looks no further back than the last run, as joining an earlier one could change what covers
  // what. Two plain panels, a label and a panel give three runs of 12, 6 and 6 vertices.
  if (runs_.empty() || runs_.back().program != program || runs_.back().texture != texture)
    runs_.push_back({program, texture, first, 0});
  runs_.back().count += 6;
  const float textured = q.texture ? 1.0f : 0.0f;
  auto corner = [&](float u, float v) {
    vertices_.push_back({q.min.x + u * q.size.x, q.min.y + v * q.size.y, u, v, q.pixelSize.x,
                         q.pixelSize.y, q.color.r, q.color.g, q.color.b, q.color.a, q.radius,
                         static_cast<float>(q.fill), q.amount, textured});
  };
  // Two triangles; every corner carries the quad's flat values.
  corner(0, 0);
  corner(1, 0);
  corner(0, 1);
  corner(1, 0);
  corner(1, 1);
  corner(0, 1);
}

void UiBatch::Flush(Vec2 canvasSize) {
  if (!vertices_.empty()) {
    const Mat4 proj = Mat4::Ortho(0, canvasSize.x, 0, canvasSize.y);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // -1 is no program, so the first run sets its shader and projection.
    int current = -1;
    for (const Run& run : runs_) {
      if (run.program != current) {
        current = run.program;
        programs_[current].Use();
        glUniformMatrix4fv(proj_[current], 1, GL_FALSE, proj.data());
      }
      if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
  }
  vertices_.clear();
  runs_.clear();
}

}  // namespace ps::gl
