/*
 * Builds a GL program from two sources and answers uniform lookups from a cache. The constructor
 * compiles both stages, links them and turns a failure at any step into an exception carrying GL's
 * log, so a constructed object holds a linked program. Use makes that program current, which
 * glUniform calls need first.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  if (program)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
  GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is freed by hand, since only a local holds it when the fragment stage
    // throws.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // A shader still attached is only marked for deletion; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(program_, true);
    // A constructor that throws never reaches its destructor, so the program is deleted here,
    // after its log is read.
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error("shader " + name_ + " does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* uniformName) {
  auto it = uniforms_.find(uniformName);
  if (it != uniforms_.end()) return it->second;
  int location = glGetUniformLocation(program_, uniformName);
  // A result of -1 is remembered too, so a missing uniform is not looked up again.
  uniforms_.emplace(uniformName, location);
  return location;
}

}  // namespace engine
