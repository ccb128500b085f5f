#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/AllocationCounter.h"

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

// A renderer going back to a material it copied before gets the same copy again, made over as a fresh
// copy would be: the source's properties now, none of the tints the copy took while shown.
TEST(Materials, GoingBackToAMaterialRefreshesItsOldCopy) {
  World world;
  auto pink = std::make_shared<Material>("Toon", "Pink");
  auto green = std::make_shared<Material>("Toon", "Green");
  pink->SetColor("_SColor", Color(0.5f, 0, 0));
  auto* hero = GameObject::Create("hero")->AddComponent<Renderer>();
  hero->SetSharedMaterial(pink);
  std::shared_ptr<Material> first = hero->material();
  first->SetColor("_SColor", Color(1, 1, 1));
  first->SetFloat("_Glow", 2);
  const Material* firstCopy = first.get();
  first.reset();

  hero->SetSharedMaterial(green);
  EXPECT_EQ(hero->material()->name, "Green (Instance)");
  pink->SetColor("_Color", Color(1, 0, 1));
  hero->SetSharedMaterial(pink);
  std::shared_ptr<Material> again = hero->material();
  EXPECT_EQ(again.get(), firstCopy);
  EXPECT_EQ(again->name, "Pink (Instance)");
  EXPECT_EQ(again->color(), Color(1, 0, 1));
  EXPECT_EQ(again->GetColor("_SColor"), Color(0.5f, 0, 0));
  EXPECT_FALSE(again->HasProperty("_Glow"));
  EXPECT_EQ(pink->GetColor("_SColor"), Color(0.5f, 0, 0));  // the source is never written
}

// The reuse never reaches a copy somebody still holds, nor keeps alive one that was tweened: both
// behave as the copies did before they were kept.
TEST(Materials, AHeldOrTweenedCopyIsNotReused) {
  World world;
  auto pink = std::make_shared<Material>("Toon", "Pink");
  auto green = std::make_shared<Material>("Toon", "Green");
  auto* hero = GameObject::Create("hero")->AddComponent<Renderer>();

  hero->SetSharedMaterial(pink);
  std::shared_ptr<Material> held = hero->material();
  held->SetColor("_Color", Color(0, 0, 1));
  hero->SetSharedMaterial(green);
  hero->SetSharedMaterial(pink);
  EXPECT_NE(hero->material(), held);
  EXPECT_EQ(held->color(), Color(0, 0, 1));
  EXPECT_EQ(hero->material()->color(), Color::white());

  hero->SetSharedMaterial(green);
  std::weak_ptr<Material> tweened = hero->material();
  hero->material()->DOColor(Color(1, 0, 0), 1.0f);
  hero->SetSharedMaterial(pink);
  EXPECT_TRUE(tweened.expired());
}

// Copies made ahead, when the level loads, leave the switches of a run nothing to allocate.
TEST(Materials, APreparedCopyMakesTheSwitchAllocationFree) {
  World world;
  auto pink = std::make_shared<Material>("Toon", "Pink");
  auto green = std::make_shared<Material>("Toon", "Green");
  // Tints set only properties the sources have: a new key is a new map node.
  pink->SetColor("_SColor", Color(0.5f, 0, 0));
  green->SetColor("_SColor", Color(0, 0.5f, 0));
  auto* hero = GameObject::Create("hero")->AddComponent<Renderer>();
  hero->SetSharedMaterial(pink);
  hero->PrepareCopyOf(pink);
  hero->PrepareCopyOf(green);

  size_t allocations = 0;
  for (int round = 0; round < 3; ++round)
    for (const auto& colour : {green, pink}) {
      alloc_count::Counting counting;
      hero->SetSharedMaterial(colour);
      hero->material()->SetColor("_SColor", Color(1, 1, 1));
      allocations += counting.allocations();
    }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(hero->material()->name, "Pink (Instance)");
  EXPECT_EQ(hero->sharedMaterial(), hero->material());
  EXPECT_NE(hero->material(), pink);
}
