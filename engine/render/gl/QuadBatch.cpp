/*
 * Collects triangles in a CPU-side vector and draws them together when the state they share is
 * about to change. Begin, SetFog and SetTexture flush what was gathered under the old state before
 * storing the new, and Triangle flushes when the vector is full. Callers therefore start with
 * Begin, set fog and texture, add shapes, and end with Flush before other code draws or changes
 * blending or depth state, which this class leaves to them.
 */
#include "engine/render/gl/QuadBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/FrameStats.h"

namespace engine {

namespace {

// Positions arrive in world space already, so there is no model matrix and one batch can mix
// objects.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_world = a_position;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Fog weighs the scene colour by distance: with a range of 10 to 50, a fragment 20 away keeps (50
// - 20) / 40 = 0.75 of its own colour. The floor of 0.001 avoids dividing by zero when both ends
// are equal. Alpha is not fogged.
const char* kFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
in highp vec3 v_world;
uniform sampler2D u_texture;
uniform bool u_coverage;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform highp vec3 u_eye;
out vec4 fragColor;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_coverage) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = t * v_color;
#if FOG
  float d = distance(v_world, u_eye);
  float f = clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
  c.rgb = mix(u_fogColor, c.rgb, f);
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Room for 8192 quads of six vertices, 49152 in all.
constexpr size_t kMaxVertices = 6 * 8192;

// The version directive has to be the first line of a GLSL ES 3.00 shader, so the FOG switch is
// put in after it.
std::string Source(const char* body, bool fog) {
  return std::string("#version 300 es\n#define FOG ") + (fog ? "1" : "0") + "\n" + body;
}

}  // namespace

QuadBatch::Program::Program(bool fog)
    : program(fog ? "batch/fog" : "batch", Source(kVertex, fog).c_str(), Source(kFragment, fog).c_str()) {
  uViewProjection = program.Uniform("u_viewProjection");
  uTexture = program.Uniform("u_texture");
  uCoverage = program.Uniform("u_coverage");
  uFogColor = program.Uniform("u_fogColor");
  uFogRange = program.Uniform("u_fogRange");
  uEye = program.Uniform("u_eye");
}

QuadBatch::QuadBatch(FrameStats& stats) : stats_(stats), plain_(false), fogged_(true) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  // Must be bound before the attribute pointers are set, as each pointer records the buffer bound
  // at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  vertices_.reserve(kMaxVertices);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Turns fog off, so SetFog has to come after Begin. The texture and its kind carry over.
void QuadBatch::Begin(const Matrix4x4& viewProjection) {
  Flush();
  viewProjection_ = viewProjection;
  fog_ = false;
}

void QuadBatch::SetFog(bool enabled, const Color& color, float start, float end, const Vector3& eye) {
  Flush();
  fog_ = enabled;
  if (!enabled) return;
  // Uniforms are written to the program in use and stay there, so Flush need not send the fog
  // values again.
  fogged_.program.Use();
  glUniform3f(fogged_.uFogColor, color.r, color.g, color.b);
  glUniform2f(fogged_.uFogRange, start, end);
  glUniform3f(fogged_.uEye, eye.x, eye.y, eye.z);
}

void QuadBatch::SetTexture(unsigned texture, Kind kind) {
  if (texture == texture_ && kind == kind_) return;
  Flush();
  texture_ = texture;
  kind_ = kind;
}

void QuadBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  // Checked before adding, so a triangle is not split between draws and the vector stays within
  // its reserved room.
  if (vertices_.size() + 3 > kMaxVertices) Flush();
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

// Splits along the a-c diagonal, repeating those two corners.
void QuadBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  const Program& p = fog_ ? fogged_ : plain_;
  p.program.Use();
  glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform1i(p.uTexture, 0);
  glUniform1i(p.uCoverage, kind_ == Kind::Coverage ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // A sampler object left on unit 0 would override the texture's own filtering and wrapping.
  glBindSampler(0, 0);
  glBindVertexArray(vertexArray_);
  // The vertex array does not restore this binding, and glBufferData writes to whatever buffer is
  // bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // A fresh store each time, so the driver need not wait for the previous draw from it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  vertices_.clear();
}

}  // namespace engine
