#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A texture's smaller levels made on the CPU. Asking the driver to make them costs a software
// renderer a freshly compiled blit program per pixel format, about a tenth of a second each at the
// first start, for what is a few milliseconds of averaging here. The filter is the one Mesa's
// llvmpipe applies (a rounded mean across each row's pair, then a rounded mean of the two rows), so
// the levels and every picture drawn from them stay exactly as they were.
class MipmapChain {
 public:
  // Both sides powers of two: each level then halves exactly, as the filter assumes.
  static bool Fits(int width, int height);
  // The next level of `pixels` (`width` x `height`, `channels` bytes a pixel) into `out`: each side
  // halved, never below one.
  static void Halve(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out);
};

}  // namespace engine
