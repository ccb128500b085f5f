#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Material.h"

namespace engine {

// A texture that something other than art code paints every so often: the house-ad video writes its
// decoded frames here. `dirty` stays set from a write until the renderer has uploaded the pixels.
struct RenderTexture : public Texture {
  RenderTexture(int textureWidth, int textureHeight);

  bool dirty = false;

  // Copies width * height * 4 bytes of RGBA, rows top to bottom; a buffer of another size is refused.
  bool SetPixels(const uint8_t* pixels, size_t byteCount);
  // The renderer calls this once the new pixels are on the GPU.
  void MarkUploaded() { dirty = false; }
};

}  // namespace engine
