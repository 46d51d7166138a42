// The UI's quads for one frame, gathered in draw order into one vertex
// buffer and drawn in as few calls as their shader and texture allow.
// Each kind of quad has its own shader, so plain panels never pay for a
// texture fetch and text never pays for the rounded-corner maths.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/render/gl_shader.h"

namespace ps::gl {

// A quad in canvas units and what fills it.
struct UiQuad {
  Vec2 min, size;    // canvas units
  Vec2 pixelSize;    // the same size in viewport pixels
  Color color;       // multiplies the texture when there is one
  float radius = 0;  // corner radius in pixels
  int fill = 0;      // 0 whole, 1 horizontal share, 2 clockwise share
  float amount = 1;  // the share shown by a fill
  GLuint texture = 0;
};

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Needs a current GL context; false with `error` set when shaders fail.
  bool Init(bool gles, std::string* error);
  void Add(const UiQuad& q);
  // Draws what was added, over a canvas `canvasSize` units wide and tall,
  // with blending as the caller set it (turned off only for the insides of
  // opaque panels), and starts a new frame.
  void Flush(Vec2 canvasSize);

  // Where the canvas lies in the window: canvas (0, 0) at `left`, `top`
  // window pixels from the window's top left, `scale` pixels a unit.
  struct PixelGrid {
    float left = 0, top = 720, scale = 1;
  };
  void SetPixelGrid(PixelGrid grid) { grid_ = grid; }

  // A piece of a quad in a run: where it is and which Add it came from.
  struct Bounds {
    Vec2 min, max;
    int added = 0;
  };
  // This frame's runs, each its pieces in drawing order; for checks.
  std::vector<std::vector<Bounds>> PlannedRuns() const;

  // A panel is drawn as its inside, one colour with no per-pixel work, and
  // its rounded corners; these are the pieces, in canvas units.
  struct Piece {
    Vec2 min, max;
    bool corner;
  };
  // Up to 7 pieces that tile `q` exactly: they share their edges' values,
  // so no pixel is drawn twice or left out. Where the corners allow, the
  // inner edges lie on the window's 4-pixel grid, since a software
  // renderer shades 4×4 blocks and a block cut by an edge is shaded once
  // for each side.
  static int SplitPanel(const UiQuad& q, const PixelGrid& grid, Piece out[7]);

 private:
  enum Program { kPanel, kFlat, kTextured, kFilled, kProgramCount };
  struct Vertex {
    float x, y, u, v, w, h, r, g, b, a, radius, fill, amount, textured;
  };

  // Quads that go out in one call. A quad joins the latest run it matches
  // when it overlaps nothing drawn after that run, so what is seen is the
  // same as drawing in the order added.
  struct Run {
    Program program;
    bool blend;
    GLuint texture;
    std::vector<Vertex> vertices;
    std::vector<Bounds> quads;
  };

  void Push(Program program, bool blend, GLuint texture, const UiQuad& q, Vec2 min, Vec2 max);

  Shader programs_[kProgramCount];
  GLint proj_[kProgramCount] = {};
  PixelGrid grid_;
  std::vector<Run> runs_;  // the first `used_` are this frame's, the rest kept for reuse
  std::size_t used_ = 0;
  int added_ = 0;  // Add calls this frame
  std::vector<Vertex> staged_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace ps::gl
