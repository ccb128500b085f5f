/*
 * Paints a vertical colour gradient over the pixels that nothing nearer has covered. Draw takes
 * the colours from the material and hands them to the shader with the inverse view-projection and
 * the eye; the shader turns each pixel into a world direction and picks the colour by its height.
 * It relies on the depth of the opaque scene being in the target already.
 */
#include "engine/render/gl/SkyRenderer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace engine {

namespace {

// With z equal to w, the depth after division is 1.0, the far plane.
const char* kVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel's far-plane point, divided by w, less the eye gives the view direction. The blend is
// u_bottom up to dir.y = -0.02, half and half at 0.265 and u_top from 0.55.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverse;
uniform vec3 u_eye;
uniform vec3 u_top;
uniform vec3 u_bottom;
out vec4 fragColor;
void main() {
  vec4 far = u_inverse * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_eye);
  float t = smoothstep(-0.02, 0.55, dir.y);
  vec3 c = mix(u_bottom, u_top, t);
  // A soft bright band at the horizon.
  c += vec3(0.06) * exp(-abs(dir.y) * 14.0);
  fragColor = vec4(c, 1.0);
}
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
  glGenVertexArrays(1, &vertexArray_);
}

SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vertexArray_); }

void SkyRenderer::Draw(const Material& skybox, const Matrix4x4& inverseViewProjection, const Vector3& eye) {
  // Each colour falls back to the one before it: with only "_Color" set, top and bottom are equal
  // and the gradient is flat but for the horizon band.
  const Color main = Pick(skybox, "_Color", Color(0.5f, 0.7f, 1));
  const Color top = Pick(skybox, "_TopColor", main);
  const Color bottom = Pick(skybox, "_BottomColor", top);
  program_.Use();
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
  glUniform3f(uEye_, eye.x, eye.y, eye.z);
  glUniform3f(uTop_, top.r, top.g, top.b);
  glUniform3f(uBottom_, bottom.r, bottom.g, bottom.b);
  // On the far plane behind what is drawn already: only the uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth is exactly 1.0, so GL_LESS would reject it where the buffer holds the cleared
  // 1.0.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes must come back on, as the mask also governs depth clears.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
