/*
 * Checks the mipmap chain in three ways: which sizes it accepts, one halving step against bytes
 * worked out by hand, and whole chains against those the driver builds from the same pixels. The
 * first two work on plain memory. The last needs the GL context that RenderFixture sets up, and
 * reads each level of both textures back through a framebuffer to compare them byte by byte.
 */
#include "engine/render/gl/MipmapChain.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/gl/GpuTextureCache.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

TEST(MipmapChain, FitsOnlyPowerOfTwoSides) {
  struct Case {
    int width, height;
    // Each side counts on its own: 8 x 96 fails for the 96 alone. A side of 1 passes as a power of
    // two, while zero and negative sides are refused.
    bool fits;
  } cases[] = {{1, 1, true}, {2048, 2048, true}, {64, 1, true}, {1, 128, true}, {32, 8, true},
               {0, 4, false}, {4, 0, false}, {-4, 4, false}, {6, 8, false}, {8, 96, false}, {3, 3, false}};
  for (const Case& c : cases)
    EXPECT_EQ(MipmapChain::Fits(c.width, c.height), c.fits) << c.width << "x" << c.height;
}

// Each row's pair is averaged first, rounding half up, and then the two rows: worked out by hand for
// values where the order and the rounding matter. A side of one pairs a pixel with itself.
TEST(MipmapChain, AveragesRowsFirstRoundingHalfUp) {
  struct Case {
    const char* what;
    int width, height, channels;
    // For {0, 1, 0, 3} the rows give 0.5 -> 1 and 1.5 -> 2, and those two give 1.5 -> 2. In the
    // four-channel case blue has rows of 255 and 0, so 127.5 -> 128.
    std::vector<uint8_t> pixels, expected;
  } cases[] = {
      {"rows first: (0+1)->1, (1+1)->1, then 1", 2, 2, 1, {0, 1, 1, 1}, {1}},
      {"columns first, or one mean of all four, would give 1", 2, 2, 1, {0, 1, 0, 3}, {2}},
      {"a plain mean of 2.25 would round to 2", 2, 2, 1, {0, 3, 3, 3}, {3}},
      {"the top", 2, 2, 1, {255, 255, 255, 255}, {255}},
      {"a row of one", 4, 1, 1, {10, 11, 200, 100}, {11, 150}},
      {"a column of one", 1, 4, 1, {10, 11, 200, 100}, {11, 150}},
      {"one pixel stays", 1, 1, 1, {77}, {77}},
      {"channels apart", 2, 2, 4, {0, 10, 255, 0, 1, 20, 255, 3, 1, 30, 0, 3, 1, 40, 0, 3}, {1, 25, 128, 3}},
      {"each block on its own", 4, 2, 1, {0, 0, 9, 9, 0, 0, 9, 9}, {0, 9}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    MipmapChain::Halve(c.pixels.data(), c.width, c.height, c.channels, out);
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

// The chain is the one the driver makes: the same bytes at every level, for each shape and pixel
// format the game uploads, so nothing drawn from a texture changes. Exact on llvmpipe, whose filter
// it follows; within one step elsewhere.
class MipmapLevels : public RenderFixture {
 protected:
  // Attaches one level to a temporary framebuffer and reads it as RGBA; width and height must be
  // that level's own. A one-channel texture comes back with green and blue 0 and alpha 255, so
  // only red can differ. Framebuffer 0 is left bound.
  static std::vector<uint8_t> ReadLevel(unsigned texture, int level, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
  }
};

TEST_F(MipmapLevels, MatchTheDriversOwnAtEveryLevel) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const int tolerance = renderer.find("llvmpipe") != std::string::npos ? 0 : 1;
  std::mt19937 random(18);
  struct Shape {
    int width, height;
  } shapes[] = {{64, 64}, {32, 8}, {8, 32}, {16, 1}, {1, 16}, {2, 2}};
  for (int channels : {1, 4})
    for (const Shape& s : shapes) {
      std::vector<uint8_t> pixels(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * channels);
      for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
      const unsigned ours = GpuTextureCache::Create(s.width, s.height, channels, pixels.data(), true);
      GLuint drivers = 0;
      glGenTextures(1, &drivers);
      glBindTexture(GL_TEXTURE_2D, drivers);
      // The rows have no padding. Under GL's default alignment of 4, each one-byte row of the 1 x
      // 16 one-channel shape would be taken as four bytes and the upload would read past the end
      // of the pixels.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (channels == 1)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s.width, s.height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
      else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      glGenerateMipmap(GL_TEXTURE_2D);
      int levels = 0;
      // The longer side decides the end, as the shorter one stays at 1: 32x8, 16x4, 8x2, 4x1, 2x1,
      // 1x1 is six levels, or 1 + log2(32).
      for (int level = 0, w = s.width, h = s.height;; ++level, w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        const std::vector<uint8_t> a = ReadLevel(ours, level, w, h), b = ReadLevel(drivers, level, w, h);
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_LE(worst, tolerance) << channels << " channel(s), " << s.width << "x" << s.height << ", level " << level;
        ++levels;
        if (w == 1 && h == 1) break;
      }
      // Reading a level that a texture lacks would leave the framebuffer incomplete and record an
      // error.
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_EQ(levels, 1 + static_cast<int>(std::log2(std::max(s.width, s.height))));
      glDeleteTextures(1, &drivers);
      glDeleteTextures(1, &ours);
    }
}

}  // namespace
