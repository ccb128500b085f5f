#pragma once
#include <string>
#include <unordered_map>

namespace engine {

// One linked GLSL ES 3.00 program; uniform locations are looked up once and remembered.
// Needs a current GL context for its whole life.
class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
  ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // -1 when the program has no such active uniform (GL then ignores the set).
  int Uniform(const char* uniformName);
  unsigned id() const { return program_; }

 private:
  std::string name_;
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
