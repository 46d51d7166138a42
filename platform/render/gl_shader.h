// A GL shader program built from one source written for both GL 3.3 core
// and GLES 3: the version line and precision are added here.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace ps::gl {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles and links; false with `error` set on failure.
  bool Build(const char* vertex, const char* fragment, bool gles, std::string* error);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
};

// Whether the current context is OpenGL ES.
bool CurrentContextIsGles();

}  // namespace ps::gl
