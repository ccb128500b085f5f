#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ShadowGround.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

const Color kGround(0.9f, 0.9f, 0.9f);

// A white floor (a box collider under an unlit slab) seen from above, and a small character body
// (a skinned mesh renderer) standing off to the side of the view's middle, so its shadow shows beside it.
class BlobShadows : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCamera({0, 10, 0}, {90, 0, 0}, Color(0, 0, 0));
    auto white = std::make_shared<Material>("Unlit", "Floor");
    white->SetColor("_Color", kGround);
    floor = MakeCube({0, -0.5f, 0}, white);
    floor->transform()->SetLocalScale({40, 1, 40});
    solid = GameObject::Create("Solid");
    solid->transform()->SetPosition({0, -0.5f, 0});
    solid->transform()->SetLocalScale({40, 1, 40});
    solid->AddComponent<BoxCollider>();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 1, 1.5f});
    caster = body->AddComponent<SkinnedMeshRenderer>();
    caster->mesh = Cube();
    caster->SetSharedMaterial(white);
  }
  // How much darker than the bare floor the darkest pixel around the body is (the body itself is
  // floor-coloured): 0 without a shadow.
  int Darkening() const {
    int darkest = 255;
    for (int y = kHeight / 2 - 60; y < kHeight / 2 + 10; ++y)
      for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) darkest = std::min(darkest, At(x, y).r);
    return static_cast<int>(std::lround(kGround.r * 255)) - darkest;
  }
  Renderer* floor = nullptr;
  GameObject* solid = nullptr;  // what the floor's shadows land on
  SkinnedMeshRenderer* caster = nullptr;
};

TEST_F(BlobShadows, TheGroundIsFoundInTheFrameOnceARendererWantsItAndOnlyRead) {
  // No renderer yet: frames look for nothing.
  world.Frame(1.0 / 60.0);
  ShadowGround& ground = world.Get<ShadowGround>();
  ASSERT_EQ(ground.casters().size(), 1u);
  EXPECT_FALSE(ground.wanted());
  EXPECT_FALSE(ground.casters()[0].found);

  world.Get<RenderSystem>();  // the renderer wants the ground from now on
  world.Frame(1.0 / 60.0);
  ASSERT_TRUE(ground.casters()[0].found);
  EXPECT_NEAR(ground.casters()[0].ground.y, 0, 1e-3);
  Render();
  EXPECT_GT(Darkening(), 8);

  // The draw reads what the frame found: solid ground taken away since is still under the shadow
  // until the next frame looks again.
  solid->transform()->SetPosition({0, -100, 0});
  Render();
  EXPECT_GT(Darkening(), 8);
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(ground.casters()[0].found);
  Render();
  EXPECT_LE(Darkening(), 1);
}

TEST_F(BlobShadows, ShadowsFadeWithHeightAndLeaveWithTheirCaster) {
  world.Get<RenderSystem>();
  // A shadow fades out as its caster rises, gone 8 units above the ground.
  int previous = 256;
  for (float height : {1.0f, 3.0f, 6.0f, 12.0f}) {
    SCOPED_TRACE(height);
    caster->transform()->SetPosition({0, height, 1.5f});
    world.Frame(1.0 / 60.0);
    Render();
    if (height < 8) {
      EXPECT_LT(Darkening(), previous);
    } else {
      EXPECT_LE(Darkening(), 1);
    }
    previous = Darkening();
  }
  caster->transform()->SetPosition({0, 1, 1.5f});
  caster->castShadows = false;
  world.Frame(1.0 / 60.0);
  Render();
  EXPECT_LE(Darkening(), 1);
  caster->castShadows = true;
  DestroyImmediate(caster->gameObject());
  EXPECT_TRUE(world.Get<ShadowGround>().casters().empty());
  world.Frame(1.0 / 60.0);
  Render();
  EXPECT_LE(Darkening(), 1);
}

}  // namespace
