/*
 * Lets a scene be rendered at one size and shown at another. Begin binds an offscreen framebuffer
 * with a colour texture and a depth renderbuffer, rebuilding them only when the size changes; the
 * caller then draws, and Present samples the colour texture across the given framebuffer. Present
 * reads what was drawn since Begin, so Release must not come between them.
 */
#include "engine/render/gl/SceneUpscaler.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {

// Needs no vertex buffer: ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so corners at (-1,-1),
// (3,-1) and (-1,3). Clipping leaves the target covered, with v_uv from 0 to 1 across it.
const char* kVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  // One triangle that covers the target.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 fragColor;
void main() { fragColor = texture(u_scene, v_uv); }
)";

}  // namespace

SceneUpscaler::SceneUpscaler() : program_("scene upscale", kVertex, kFragment) {
  program_.Use();
  // The sampler's unit is stored in the program, so setting it once serves each Present.
  glUniform1i(program_.Uniform("u_scene"), 0);
  glGenVertexArrays(1, &vertexArray_);
}

SceneUpscaler::~SceneUpscaler() {
  Release();
  glDeleteVertexArrays(1, &vertexArray_);
}

void SceneUpscaler::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  // The zeroed size makes the next Begin rebuild the buffer, even at the size it had before.
  width_ = height_ = 0;
}

void SceneUpscaler::Begin(int width, int height) {
  if (width != width_ || height != height_) {
    Release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Storage made this way cannot be resized, which is why a new size goes through Release and
    // fresh names.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
}

void SceneUpscaler::Present(unsigned framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // These four states stay disabled afterwards; code that draws next must enable the ones it
  // needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindSampler(0, 0);  // the meshes' repeating sampler would ask for mipmaps this texture lacks
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
