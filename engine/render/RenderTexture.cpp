/*
 * Keeps a CPU-side RGBA buffer and counts each full overwrite as a new version still waiting for
 * upload.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int textureWidth, int textureHeight) {
  // A size below 1 becomes 1, so the buffer holds at least four bytes.
  width = std::max(textureWidth, 1);
  height = std::max(textureHeight, 1);
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

bool RenderTexture::SetPixels(const uint8_t* pixels, size_t byteCount) {
  if (!pixels || byteCount != rgba.size()) return false;
  std::copy(pixels, pixels + byteCount, rgba.begin());
  ++version;
  dirty = true;
  return true;
}

}  // namespace engine
