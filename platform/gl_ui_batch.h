// The UI's quads for one frame, gathered in draw order into one vertex
// buffer and drawn in as few calls as their shader and texture allow.
// Each kind of quad has its own shader, so plain panels never pay for a
// texture fetch and text never pays for the rounded-corner maths.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "core/math.h"
#include "platform/gl_shader.h"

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
  // with blending as the caller set it, and starts a new frame.
  void Flush(Vec2 canvasSize);

 private:
  enum Program { kPanel, kTextured, kFilled, kProgramCount };
  struct Vertex {
    float x, y, u, v, w, h, r, g, b, a, radius, fill, amount, textured;
  };
  struct Run {
    Program program;
    GLuint texture;
    GLint first;
    GLsizei count;
  };

  Shader programs_[kProgramCount];
  GLint proj_[kProgramCount] = {};
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace ps::gl
