/*
 * Keeps a GL texture for each Texture drawn and uploads again only when its version, size or dirty
 * flag calls for it. Get returns the known id, overwrites the pixels in place or creates the
 * texture anew; Collect deletes those whose Texture is gone. Entries are keyed by address and hold
 * weak pointers, so the cache keeps no Texture alive. A GL context must be current from
 * construction to destruction.
 */
#include "engine/render/gl/GpuTextureCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/gl/MipmapChain.h"

namespace engine {

GpuTextureCache::GpuTextureCache() {
  // Get returns this white pixel for a texture that is null, has no size or holds too few bytes.
  const uint8_t pixel[4] = {255, 255, 255, 255};
  white_ = Create(1, 1, 4, pixel, false);
}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::Create(int width, int height, int channels, const uint8_t* pixels, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed without gaps. Under GL's default alignment of 4, a one-channel row 5 wide
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto upload = [channels](int level, int w, int h, const uint8_t* data) {
    if (channels == 1)
      glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, data);
    else
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  };
  upload(0, width, height, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps && pixels && MipmapChain::Fits(width, height)) {
    std::vector<uint8_t> level, next;
    const uint8_t* from = pixels;
    // The chain runs down to 1 by 1, since the mipmap filter needs every level. An 8 by 2 image
    // gives 4 by 1, 2 by 1, 1 by 1.
    for (int i = 1, w = width, h = height; w > 1 || h > 1; ++i) {
      MipmapChain::Halve(from, w, h, channels, next);
      w = std::max(1, w / 2), h = std::max(1, h / 2);
      upload(i, w, h, next.data());
      // After the swap the new level is the next source, and the old buffer is free to be written.
      level.swap(next);
      from = level.data();
    }
  } else if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  return id;
}

unsigned GpuTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
    return white_;
  auto* live = dynamic_cast<RenderTexture*>(texture.get());
  // This runs before the checks below, so a version or dirty flag changed by the write counts in
  // this same call.
  if (live) live->Resolve();  // a frame left waiting is converted now that it is drawn
  Entry& e = entries_[texture.get()];
  // A new texture may sit at a dead one's address; the weak pointer tells them apart.
  const bool known = e.id != 0 && e.texture.lock() == texture;
  if (known && e.version == texture->version && !(live && live->dirty)) return e.id;
  if (known && e.width == texture->width && e.height == texture->height) {
    // New pixels of the same size (a video frame): overwrite them in place.
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (live && live->uploadFromSource)
      live->uploadFromSource();
    else
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, e.width, e.height, GL_RGBA, GL_UNSIGNED_BYTE, texture->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    // A changed size or a reused address ends here, and the old GL texture goes before its id is
    // overwritten.
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = Create(texture->width, texture->height, 4, texture->rgba.data(), true);
    e.width = texture->width;
    e.height = texture->height;
    // Create has allocated the storage from rgba; the source now paints over level 0, so the
    // smaller levels must be built again.
    if (live && live->uploadFromSource) {
      glBindTexture(GL_TEXTURE_2D, e.id);
      live->uploadFromSource();
      glGenerateMipmap(GL_TEXTURE_2D);
    }
  }
  e.texture = texture;
  e.version = texture->version;
  if (live) live->MarkUploaded();
  ++uploads_;
  return e.id;
}

void GpuTextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      // Erasing yields the next entry, so the loop advances by itself only when it keeps one.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
