/*
 * Compiles two stages and links them into one program, which the Shader then owns. A failure at
 * any step frees what was made so far and leaves the program at 0, so the destructor has nothing
 * to delete.
 */
#include "platform/render/gl_shader.h"

#include <vector>

namespace ps::gl {
namespace {

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // One more than the reported length, so that an empty log still gives a terminated string.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(s, length, nullptr, log.data());
    if (error) *error = log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool CurrentContextIsGles() { return !epoxy_is_desktop_gl(); }

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

bool Shader::Build(const char* vertex, const char* fragment, bool gles, std::string* error) {
  // GLSL wants the version line ahead of any other code, so the sources passed in must not carry
  // their own.
  const std::string header =
      gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace ps::gl
