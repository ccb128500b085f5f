#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

using namespace engine;

TEST(Materials, RendererMaterialIsItsOwnCopySharedMaterialIsNot) {
  World world;
  auto shared = std::make_shared<Material>("Toon", "Partner");
  shared->SetColor("_Color", Color(0, 1, 0));
  shared->SetColor("_SColor", Color(0, 0.5f, 0));
  shared->SetMainTextureScale({4, 2});
  auto* a = GameObject::Create("a")->AddComponent<Renderer>();
  auto* b = GameObject::Create("b")->AddComponent<Renderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  a->material()->SetColor("_Color", Color(1, 0, 0));
  EXPECT_EQ(shared->color(), Color(0, 1, 0));
  EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 1, 0));
  EXPECT_EQ(a->material()->color(), Color(1, 0, 0));
  EXPECT_EQ(a->material(), a->material());  // copied once, not on every access
  EXPECT_EQ(a->material()->GetColor("_SColor"), Color(0, 0.5f, 0));
  EXPECT_EQ(a->material()->mainTextureScale(), Vector2(4, 2));
  EXPECT_EQ(shared->GetColor("_Missing"), Color::clear());
}

TEST(Materials, EachWorldStartsWithDefaultRenderSettings) {
  {
    World world;
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(1, 0, 0);
    RenderSettings::skybox = std::make_shared<Material>("Skybox", "Sunset");
  }
  World fresh;
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::skybox, nullptr);
}
