#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/gl/RenderTarget.h"

namespace engine {

// A framebuffer of its own size (colour and depth) in the current GL context, for screenshots and
// tests. Its pixels can be read back after a frame.
class OffscreenTarget : public RenderTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool BeginFrame(int& width, int& height) override;
  void EndFrame() override;

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA bytes, rows top to bottom, as images are stored.
  std::vector<uint8_t> ReadPixels() const;

 private:
  int width_, height_;
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine
