/*
 * Gathers glyph quads on the CPU and draws them in batches with a shader that merges a shadow and
 * eight outline copies into one alpha. Begin sets the matrix, atlas and colour for the quads that
 * follow, Quad appends them, and Flush uploads and draws them. A last Flush is needed after the
 * final Quad, because the destructor drops what is still gathered.
 */
#include "engine/render/gl/TextHalo.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/FrameStats.h"

namespace engine {

namespace {

// Flat outputs come from a triangle's last vertex, which is c or d of a quad, so the four corners
// should carry the same rect, reach and alpha.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_rect;
layout(location = 3) in vec4 a_reach;
layout(location = 4) in float a_alpha;
uniform mat4 u_viewProjection;
out vec2 v_uv;
flat out vec4 v_rect;
flat out vec4 v_reach;
flat out float v_alpha;
void main() {
  v_uv = a_uv;
  v_rect = a_rect;
  v_reach = a_reach;
  v_alpha = a_alpha;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The outline's directions, as the layers were placed: four sides and four diagonals.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
flat in vec4 v_rect;
flat in vec4 v_reach;
flat in float v_alpha;
uniform sampler2D u_texture;
uniform vec3 u_color;
out vec4 fragColor;
float Cover(vec2 p) {
  // Half open, as a copy's quad covers pixel centres: its left and bottom edges in, the others out.
  // The atlas's rows run down the screen, so in v the bottom edge is the cell's larger one.
  float inU = step(v_rect.x, p.x) * (1.0 - step(v_rect.z, p.x));
  float inV = (1.0 - step(p.y, v_rect.y)) * step(p.y, v_rect.w);
  vec2 inside = vec2(inU, inV);
  return texture(u_texture, p).r * inside.x * inside.y;
}
void main() {
  const vec2 kDirections[8] = vec2[8](vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(0.0, -1.0), vec2(0.0, 1.0),
                                      vec2(-0.7, -0.7), vec2(0.7, -0.7), vec2(-0.7, 0.7), vec2(0.7, 0.7));
  float shadowAlpha = 0.3 * v_alpha, outlineAlpha = 0.55 * v_alpha;
  float keep = 1.0 - shadowAlpha * Cover(v_uv - v_reach.zw);
  for (int i = 0; i < 8; ++i) keep *= 1.0 - outlineAlpha * Cover(v_uv - kDirections[i] * v_reach.xy);
  float a = 1.0 - keep;
  if (a <= 0.002) discard;
  fragColor = vec4(u_color, a);
}
)";

// Room for 2048 quads of six vertices in one draw.
constexpr size_t kMaxVertices = 6 * 2048;

}  // namespace

// Computes on the CPU what the fragment shader does, so the shader's literal 0.3 and 0.55 must
// change together with the constants used here. With textAlpha 1, full shadow and one full outline
// copy, keep is 0.7 * 0.45 = 0.315 and the result 0.685. The shader also discards results up to
// 0.002, which this does not.
float TextHalo::Combined(float textAlpha, float shadow, const float (&outline)[8]) {
  float keep = 1.0f - kShadowAlpha * textAlpha * shadow;
  for (float c : outline) keep *= 1.0f - kOutlineAlpha * textAlpha * c;
  return 1.0f - keep;
}

TextHalo::TextHalo(FrameStats& stats) : stats_(stats), program_("halo", kVertex, kFragment) {
  uViewProjection_ = program_.Uniform("u_viewProjection");
  uTexture_ = program_.Uniform("u_texture");
  uColor_ = program_.Uniform("u_color");
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  // The buffer must be bound before the attribute pointers are set, since each records the buffer
  // bound at that moment. The locations 0 to 4 match the vertex shader's layout.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // With a buffer bound, GL reads the pointer argument as a byte offset into it.
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, rect)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, reach)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, alpha)));
  glBindVertexArray(0);
  // Quad flushes before going past this size, so the vector does not reallocate while gathering.
  vertices_.reserve(kMaxVertices);
}

TextHalo::~TextHalo() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void TextHalo::Begin(const Matrix4x4& viewProjection, unsigned texture, const Color& color) {
  // Quads still waiting belong to the previous matrix, texture and colour, so they are drawn
  // before these are replaced.
  Flush();
  viewProjection_ = viewProjection;
  texture_ = texture;
  color_ = color;
}

void TextHalo::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // Flushing before the append keeps a quad's six vertices in the same draw.
  if (vertices_.size() + 6 > kMaxVertices) Flush();
  // Two triangles, a-b-c and a-c-d, share the diagonal a-c; corners given out of order would make
  // them overlap.
  for (const Vertex* v : {&a, &b, &c, &a, &c, &d}) vertices_.push_back(*v);
}

// Blending and depth state are left as the caller set them. The shader writes its colour without
// multiplying it by alpha, so the blend function has to do that.
void TextHalo::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform1i(uTexture_, 0);
  glUniform3f(uColor_, color_.r, color_.g, color_.b);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // A sampler object left on unit 0 would override the atlas texture's own filtering.
  glBindSampler(0, 0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Storage is specified anew on each flush, so a draw still pending keeps the data it was given.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  vertices_.clear();
}

}  // namespace engine
