#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (rows top to bottom) as a PNG file, with stb_image_write.
class PngWriter {
 public:
  // False when the size does not match the pixels or the file cannot be written.
  static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
