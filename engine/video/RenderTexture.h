#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A picture that code draws into at run time (a video player's frames): RGBA8 pixels, rows from the
// top. Every write bumps `version`, which tells the renderer to upload the pixels again.
class RenderTexture {
 public:
  RenderTexture(int width, int height)
      : width_(width > 0 ? width : 1),
        height_(height > 0 ? height : 1),
        pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t version() const { return version_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::array<uint8_t, 4> Pixel(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  // For writers: fill the bytes, then call MarkChanged once.
  uint8_t* Data() { return pixels_.data(); }
  void MarkChanged() { ++version_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
};

}  // namespace engine
