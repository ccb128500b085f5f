#include "engine/render/gl/MeshShader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSettings.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

const Color kBackground(0.1f, 0.2f, 0.3f);
const Color kRed(0.9f, 0.1f, 0.1f);

struct Case {
  const char* what;
  const char* shader;  // null: nothing drawn
  bool fog;
  int firstFrame;  // programs built by the first frame
  int all;         // and once the rest have followed
};

class MeshPrograms : public RenderFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    RenderSettings::Reset();
    RenderFixture::TearDown();
  }
};

// The first frame builds the plain program and what it draws; the other programs most levels draw
// (each kind with and without a texture under fog, and the glossy toon: eleven in all) follow one a
// frame, none twice, and then no more are built. One outside that set (no fog) is built when drawn.
TEST_P(MeshPrograms, TheFirstFrameBuildsWhatItDrawsAndTheRestFollowOneAFrame) {
  const Case& c = GetParam();
  RenderSettings::fog = c.fog;
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  if (c.shader) {
    auto material = std::make_shared<Material>(c.shader, "Cube");
    material->SetColor("_Color", kRed);
    MakeCube({0, 0, 0}, material);
  }
  Render();
  const MeshShader& shader = *world.Get<RenderSystem>().meshShader();
  EXPECT_EQ(shader.programsBuilt(), c.firstFrame);
  EXPECT_EQ(Near(At(kWidth / 2, kHeight / 2), kBackground), c.shader == nullptr) << "drawn in frame one";
  for (int frame = 2; frame <= 16; ++frame) {
    Render();
    EXPECT_EQ(shader.programsBuilt(), std::min(c.all, c.firstFrame + frame - 1)) << "frame " << frame;
  }
  EXPECT_EQ(Near(At(kWidth / 2, kHeight / 2), kBackground), c.shader == nullptr) << "drawn in the last frame";
}

INSTANTIATE_TEST_SUITE_P(FirstFrames, MeshPrograms,
                         ::testing::Values(Case{"nothing drawn", nullptr, true, 1, 11},
                                           Case{"a toon cube", "Toon", true, 2, 11},
                                           Case{"a plain cube", "Standard", true, 1, 11},
                                           Case{"an unlit cube", "Unlit", true, 2, 11},
                                           Case{"a toon cube without fog", "Toon", false, 2, 12}));

}  // namespace
