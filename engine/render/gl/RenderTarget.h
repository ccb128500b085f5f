#pragma once

namespace engine {

// Where a frame is drawn: a window's back buffer or an offscreen framebuffer. BeginFrame makes the
// target current and bound and reports its size in pixels (false: nothing to draw into now);
// EndFrame shows or finishes the frame.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual bool BeginFrame(int& width, int& height) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace engine
