#include "engine/render/gl/GpuTextureCache.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

class TextureUploads : public RenderFixture {
 protected:
  // The first texel of a GL texture, read back through a framebuffer.
  static std::array<uint8_t, 4> FirstTexel(unsigned texture) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::array<uint8_t, 4> texel{};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return texel;
  }
};

// A render texture whose frames come from elsewhere (the browser's video element) is uploaded by
// its own hook, with the texture bound, once per written frame; one without the hook is uploaded
// from its pixels as before.
TEST_F(TextureUploads, ASourceHookUploadsEachWrittenFrameInPlaceOfThePixels) {
  GpuTextureCache cache;
  auto texture = std::make_shared<RenderTexture>(4, 2);
  std::fill(texture->rgba.begin(), texture->rgba.end(), uint8_t{10});
  int calls = 0;
  uint8_t shade = 200;
  texture->uploadFromSource = [&] {
    ++calls;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(bound, 0) << "the hook runs with the texture bound";
    std::array<uint8_t, 4 * 2 * 4> pixels;
    pixels.fill(shade);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  };
  texture->MarkWritten();
  const unsigned id = cache.Get(texture);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FirstTexel(id)[0], 200) << "the hook's frame, not the texture's own pixels";
  EXPECT_FALSE(texture->dirty);

  EXPECT_EQ(cache.Get(texture), id);
  EXPECT_EQ(calls, 1) << "an unchanged frame is not uploaded again";

  shade = 90;
  texture->MarkWritten();
  EXPECT_EQ(cache.Get(texture), id);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(FirstTexel(id)[0], 90);

  texture->uploadFromSource = nullptr;
  texture->MarkWritten();
  EXPECT_EQ(FirstTexel(cache.Get(texture))[0], 10) << "without the hook the pixels are uploaded";
  EXPECT_EQ(calls, 2);
}

}  // namespace
