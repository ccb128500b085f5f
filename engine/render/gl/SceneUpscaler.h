#pragma once

#include "engine/render/gl/ShaderProgram.h"

namespace engine {

// A buffer smaller than the target for the cameras to draw into, and the pass that scales it up to
// the whole target with one triangle (bilinear). Drawing it as a triangle rather than blitting keeps
// it on the rasteriser's parallel path: a software rasteriser's scaled blit is a slow serial copy.
class SceneUpscaler {
 public:
  SceneUpscaler();
  ~SceneUpscaler();
  SceneUpscaler(const SceneUpscaler&) = delete;
  SceneUpscaler& operator=(const SceneUpscaler&) = delete;

  // Binds the buffer at this size (made or remade as needed) and sets the viewport to it.
  void Begin(int width, int height);
  // Draws the buffer over the whole of `framebuffer`, `width` x `height`, and leaves that bound.
  void Present(unsigned framebuffer, int width, int height);
  // Lets the buffer's memory go while no scene is drawn smaller.
  void Release();

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  ShaderProgram program_;
  unsigned vertexArray_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
