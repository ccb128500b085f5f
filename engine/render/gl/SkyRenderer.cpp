#include "engine/render/gl/SkyRenderer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace engine {

namespace {

// The gradient is worked out at the corners of a grid over the screen and blended across each cell:
// a software rasteriser then pays a few thousand vertices instead of a matrix, a normalisation and
// an exponential for every sky pixel. Rows are a few pixels tall, so the blend stays within a level
// of the exact gradient except right on the horizon's bright line.
constexpr int kColumns = 8, kRows = 96;

const char* kVertex = R"(#version 300 es
uniform mat4 u_inverse;
uniform vec3 u_eye;
uniform vec3 u_top;
uniform vec3 u_bottom;
uniform ivec2 u_grid;
out vec3 v_color;
void main() {
  // Six vertices a cell, two triangles, cells row by row.
  int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
  const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
  ivec2 at = ivec2(cell % u_grid.x, cell / u_grid.x) + kCorners[corner];
  vec2 ndc = vec2(at) / vec2(u_grid) * 2.0 - 1.0;
  vec4 far = u_inverse * vec4(ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_eye);
  float t = smoothstep(-0.02, 0.55, dir.y);
  vec3 c = mix(u_bottom, u_top, t);
  // A soft bright band at the horizon.
  c += vec3(0.06) * exp(-abs(dir.y) * 14.0);
  v_color = c;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 fragColor;
void main() { fragColor = vec4(v_color, 1.0); }
)";

Color Pick(const Material& m, const char* property, const Color& fallback) {
  auto it = m.colors().find(property);
  return it == m.colors().end() ? fallback : it->second;
}

}  // namespace

SkyRenderer::SkyRenderer() : program_("sky", kVertex, kFragment) {
  uInverse_ = program_.Uniform("u_inverse");
  uEye_ = program_.Uniform("u_eye");
  uTop_ = program_.Uniform("u_top");
  uBottom_ = program_.Uniform("u_bottom");
  uGrid_ = program_.Uniform("u_grid");
  glGenVertexArrays(1, &vertexArray_);
}

SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vertexArray_); }

void SkyRenderer::Draw(const Material& skybox, const Matrix4x4& inverseViewProjection, const Vector3& eye) {
  const Color main = Pick(skybox, "_Color", Color(0.5f, 0.7f, 1));
  const Color top = Pick(skybox, "_TopColor", main);
  const Color bottom = Pick(skybox, "_BottomColor", top);
  program_.Use();
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
  glUniform3f(uEye_, eye.x, eye.y, eye.z);
  glUniform3f(uTop_, top.r, top.g, top.b);
  glUniform3f(uBottom_, bottom.r, bottom.g, bottom.b);
  glUniform2i(uGrid_, kColumns, kRows);
  // On the far plane behind what is drawn already: only the uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
