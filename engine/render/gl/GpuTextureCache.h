#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Material.h"

namespace engine {

// Uploads each texture once and again only when its version moves on (or, for a render texture,
// when it is dirty); GPU copies of textures that no longer exist are freed by Collect.
// Textures get mipmaps, so tiled water and scaled-down sprites stay smooth.
class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  // The GL texture for `texture`, or a white pixel for none (or one without pixels).
  unsigned Get(const std::shared_ptr<Texture>& texture);
  unsigned white() const { return white_; }
  void Collect();

  size_t size() const { return entries_.size(); }
  size_t uploads() const { return uploads_; }

  // Makes a GL texture of raw pixels (single-channel when `channels` is 1); the caller frees it. Its
  // mipmaps are made here when both sides are powers of two (MipmapChain), by the driver otherwise.
  static unsigned Create(int width, int height, int channels, const uint8_t* pixels, bool mipmaps);

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    uint64_t version = 0;
    unsigned id = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
  unsigned white_ = 0;
  size_t uploads_ = 0;
};

}  // namespace engine
