#include "platform/render/gl_ui_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/render/mat4.h"

namespace ps::gl {
namespace {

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

const char* kFlatFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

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
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::vector<std::vector<UiBatch::Bounds>> UiBatch::PlannedRuns() const {
  std::vector<std::vector<Bounds>> out;
  for (std::size_t i = 0; i < used_; ++i) out.push_back(runs_[i].quads);
  return out;
}

bool UiBatch::Init(bool gles, std::string* error) {
  const std::string rounded = kRoundedFunction;
  const std::string fragments[kProgramCount] = {rounded + kPanelFragment, kFlatFragment,
                                                kTexturedFragment, rounded + kFilledFragment};
  for (int p = 0; p < kProgramCount; ++p) {
    if (!programs_[p].Build(kVertex, fragments[p].c_str(), gles, error)) return false;
    proj_[p] = programs_[p].Uniform("uProj");
    programs_[p].Use();
    glUniform1i(programs_[p].Uniform("uTexture"), 0);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, x));
  attribute(1, 2, offsetof(Vertex, u));
  attribute(2, 2, offsetof(Vertex, w));
  attribute(3, 4, offsetof(Vertex, r));
  attribute(4, 4, offsetof(Vertex, radius));
  glBindVertexArray(0);
  return true;
}

int UiBatch::SplitPanel(const UiQuad& q, const PixelGrid& grid, Piece out[7]) {
  const Vec2 max = q.min + q.size;
  // The corner radius as the shader takes it, in pixels.
  const float radius = std::min(q.radius, 0.5f * std::min(q.pixelSize.x, q.pixelSize.y));
  // Under half a pixel the corner is not seen: one flat piece.
  if (radius < 0.5f || q.pixelSize.x <= 0 || q.pixelSize.y <= 0 || grid.scale <= 0) {
    out[0] = {q.min, max, false};
    return 1;
  }
  const Vec2 r{radius * q.size.x / q.pixelSize.x, radius * q.size.y / q.pixelSize.y};
  // Each corner's inner edge, moved outward from the corner to the grid;
  // kept where it is when the two would cross.
  auto snap = [](float lo, float hi, auto toPixel, auto toCanvas, bool loRoundsUp) {
    const float a =
        toCanvas(4 * (loRoundsUp ? std::ceil(toPixel(lo) / 4) : std::floor(toPixel(lo) / 4)));
    const float b =
        toCanvas(4 * (loRoundsUp ? std::floor(toPixel(hi) / 4) : std::ceil(toPixel(hi) / 4)));
    return a <= b ? std::pair{a, b} : std::pair{lo, hi};
  };
  // x runs right from the window's left; y runs up, pixels down from its top.
  const auto [x1, x2] = snap(
      q.min.x + r.x, max.x - r.x, [&](float x) { return grid.left + x * grid.scale; },
      [&](float p) { return (p - grid.left) / grid.scale; }, true);
  const auto [y1, y2] = snap(
      q.min.y + r.y, max.y - r.y, [&](float y) { return grid.top - y * grid.scale; },
      [&](float p) { return (grid.top - p) / grid.scale; }, false);
  const float xs[4] = {q.min.x, x1, x2, max.x};
  const float ys[4] = {q.min.y, y1, y2, max.y};
  int n = 0;
  auto piece = [&](int x, int y, int w, int h, bool corner) {
    // Pieces of no size (a pill has no side bands) are left out.
    if (xs[x + w] > xs[x] && ys[y + h] > ys[y])
      out[n++] = {{xs[x], ys[y]}, {xs[x + w], ys[y + h]}, corner};
  };
  piece(1, 0, 1, 3, false);  // the middle column, top to bottom
  piece(0, 1, 1, 1, false);  // the side bands between the corners
  piece(2, 1, 1, 1, false);
  piece(0, 0, 1, 1, true);
  piece(2, 0, 1, 1, true);
  piece(0, 2, 1, 1, true);
  piece(2, 2, 1, 1, true);
  return n;
}

void UiBatch::Add(const UiQuad& q) {
  ++added_;
  if (q.fill != 0 || q.texture) {
    const Program program = q.fill != 0 ? kFilled : kTextured;
    Push(program, true, q.texture, q, q.min, q.min + q.size);
    return;
  }
  // A panel's inside needs neither the corner maths nor, when it is opaque,
  // blending: on a software renderer both cost in every pixel.
  Piece pieces[7];
  const int n = SplitPanel(q, grid_, pieces);
  const bool opaque = q.color.a >= 1.0f;
  for (int i = 0; i < n; ++i)
    if (!pieces[i].corner) Push(kFlat, !opaque, 0, q, pieces[i].min, pieces[i].max);
  for (int i = 0; i < n; ++i)
    if (pieces[i].corner) Push(kPanel, true, 0, q, pieces[i].min, pieces[i].max);
}

void UiBatch::Push(Program program, bool blend, GLuint texture, const UiQuad& q, Vec2 min,
                   Vec2 max) {
  // How far back a quad looks for a run to join: the HUD's panels, each
  // with its label between, are a few runs apart.
  constexpr std::size_t kLookBack = 12;
  const Bounds box{min, max, added_};
  auto overlaps = [&](const Run& r) {
    return std::any_of(r.quads.begin(), r.quads.end(), [&](const Bounds& b) {
      return box.min.x < b.max.x && b.min.x < box.max.x && box.min.y < b.max.y &&
             b.min.y < box.max.y;
    });
  };
  Run* run = nullptr;
  for (std::size_t i = used_; i > 0 && used_ - i < kLookBack; --i) {
    Run& r = runs_[i - 1];
    if (r.program == program && r.blend == blend && r.texture == texture) {
      run = &r;
      break;
    }
    if (overlaps(r)) break;
  }
  if (!run) {
    if (used_ == runs_.size()) runs_.emplace_back();
    run = &runs_[used_++];
    run->program = program, run->blend = blend, run->texture = texture;
    run->vertices.clear();
    run->quads.clear();
  }
  run->quads.push_back(box);
  const float textured = q.texture ? 1.0f : 0.0f;
  // The local coordinate is the point's place in the whole quad, so a piece
  // samples and rounds exactly as the whole quad would there.
  const Vec2 span = q.size;
  auto corner = [&](float x, float y) {
    const float u = span.x > 0 ? (x - q.min.x) / span.x : 0;
    const float v = span.y > 0 ? (y - q.min.y) / span.y : 0;
    run->vertices.push_back({x, y, u, v, q.pixelSize.x, q.pixelSize.y, q.color.r, q.color.g,
                             q.color.b, q.color.a, q.radius, static_cast<float>(q.fill), q.amount,
                             textured});
  };
  // Two triangles; every corner carries the quad's flat values.
  corner(min.x, min.y);
  corner(max.x, min.y);
  corner(min.x, max.y);
  corner(max.x, min.y);
  corner(max.x, max.y);
  corner(min.x, max.y);
}

void UiBatch::Flush(Vec2 canvasSize) {
  staged_.clear();
  for (std::size_t i = 0; i < used_; ++i)
    staged_.insert(staged_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
  if (!staged_.empty()) {
    const Mat4 proj = Mat4::Ortho(0, canvasSize.x, 0, canvasSize.y);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staged_.size() * sizeof(Vertex)),
                 staged_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int current = -1;
    bool blending = true;
    GLint first = 0;
    for (std::size_t i = 0; i < used_; ++i) {
      const Run& run = runs_[i];
      const auto count = static_cast<GLsizei>(run.vertices.size());
      if (run.blend != blending) {
        blending = run.blend;
        blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      }
      if (run.program != current) {
        current = run.program;
        programs_[current].Use();
        glUniformMatrix4fv(proj_[current], 1, GL_FALSE, proj.data());
      }
      if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
      glDrawArrays(GL_TRIANGLES, first, count);
      first += count;
    }
    if (!blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
  }
  used_ = 0;
  added_ = 0;
}

}  // namespace ps::gl
