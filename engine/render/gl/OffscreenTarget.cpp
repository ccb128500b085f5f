/*
 * Draws into a framebuffer backed by two renderbuffers and copies its colour back to memory.
 * BeginFrame binds it for the drawing that follows, EndFrame waits for that drawing, and
 * ReadPixels fetches the result with its rows turned over. The GL context it was made in must be
 * current for all of them, the destructor included.
 */
#include "engine/render/gl/OffscreenTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine {

// A side of zero or less becomes one. The default framebuffer is left bound, so BeginFrame has to
// come before drawing.
OffscreenTarget::OffscreenTarget(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

// On false the sizes are left untouched.
bool OffscreenTarget::BeginFrame(int& width, int& height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  width = width_;
  height = height_;
  return true;
}

// Waits for the GPU, so a time taken around the frame includes the drawing itself.
void OffscreenTarget::EndFrame() { glFinish(); }

std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // With an alignment of 8, a row of 3 pixels would be padded from 12 to 16 bytes and run past the
  // buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  // GL returns the bottom row first: at height 3, row 0 is taken from row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&topDown[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
  return topDown;
}

}  // namespace engine
