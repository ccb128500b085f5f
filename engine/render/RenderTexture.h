#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/render/Material.h"

namespace engine {

// A texture that something other than art code paints every so often: the house-ad video writes its
// decoded frames here. `dirty` stays set from a write until the renderer has uploaded the pixels.
struct RenderTexture : public Texture {
  RenderTexture(int textureWidth, int textureHeight);

  bool dirty = false;

  // Copies width * height * 4 bytes of RGBA, rows top to bottom; a buffer of another size is refused.
  bool SetPixels(const uint8_t* pixels, size_t byteCount);
  // For writers that fill `rgba` in place (a video decoder): call once the frame is written.
  void MarkWritten() {
    ++version;
    dirty = true;
  }
  // The renderer calls this once the new pixels are on the GPU.
  void MarkUploaded() { dirty = false; }
  // A writer whose picture is costly to produce (a video frame to convert) can leave it here with
  // MarkWritten() instead of writing at once; whoever reads the pixels calls Resolve() first, so
  // frames nobody looks at are never converted.
  std::function<void(RenderTexture&)> pendingWrite;
  // A writer whose frames are already where the GPU can take them from (the browser's video
  // element) uploads them itself: the renderer calls this with the texture bound, in place of
  // copying `rgba`, which then stays as it was.
  std::function<void()> uploadFromSource;
  void Resolve() {
    if (!pendingWrite) return;
    auto write = std::move(pendingWrite);
    pendingWrite = nullptr;
    write(*this);
  }
  // One pixel's RGBA, for tests and probes; (0, 0) is the top-left.
  std::array<uint8_t, 4> Pixel(int x, int y) {
    Resolve();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace engine
