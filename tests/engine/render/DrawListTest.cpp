/*
 * Checks that the world's DrawList holds exactly the drawable components that are live. It fills a
 * world with six meshes and one object carrying particles, a sprite and a text, then disables,
 * hides and destroys some and brings back what still exists. After each round it compares the
 * entry count and checks that every entry's slot still matches its index.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Renderer.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

using namespace engine;

namespace {

// Compares addresses without following the pointer, so it asks about this very component, not one
// of the same kind.
bool Listed(World& world, const Component* c) {
  const auto& entries = world.Get<DrawList>().entries();
  return std::any_of(entries.begin(), entries.end(), [c](const DrawList::Entry& e) { return e.component == c; });
}

// Every entry's slot points back at its own place: the list stays whole however it changes.
void ExpectConsistent(World& world) {
  const auto& entries = world.Get<DrawList>().entries();
  // The slot is a pointer to an index kept outside the entry; if a removal moved an entry without
  // updating it, a later removal through that index would hit the wrong one.
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(*entries[i].slot, static_cast<int>(i));
}

}  // namespace

TEST(DrawList, ThingsToDrawAreListedWhileLiveWhateverMakesThemDormant) {
  World world;
  std::vector<Renderer*> meshes;
  for (int i = 0; i < 6; ++i) meshes.push_back(GameObject::Create("Mesh" + std::to_string(i))->AddComponent<Renderer>());
  GameObject* fx = GameObject::Create("Fx");
  auto* particles = fx->AddComponent<ParticleSystem>();
  auto* sprite = fx->AddComponent<SpriteRenderer>();
  auto* text = fx->AddComponent<TextMesh>();
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(world.Get<DrawList>().entries().size(), 9u);
  for (const DrawList::Entry& e : world.Get<DrawList>().entries()) {
    // The three components of fx share one object, so the kind has to be told from the component
    // itself.
    const DrawList::Kind kind = e.component == particles ? DrawList::Kind::Particles
                                : e.component == sprite  ? DrawList::Kind::Sprite
                                : e.component == text    ? DrawList::Kind::Text
                                                         : DrawList::Kind::Mesh;
    EXPECT_EQ(e.kind, kind);
  }

  meshes[0]->SetEnabled(false);                 // disabled
  meshes[2]->gameObject()->SetActive(false);    // its object hidden
  DestroyImmediate(meshes[4]->gameObject());    // gone
  fx->SetActive(false);
  EXPECT_FALSE(Listed(world, meshes[0]));
  EXPECT_FALSE(Listed(world, meshes[2]));
  EXPECT_FALSE(Listed(world, particles));
  EXPECT_TRUE(Listed(world, meshes[5]));
  // Of nine entries, three meshes and the three parts of fx have left, which leaves meshes 1, 3
  // and 5.
  EXPECT_EQ(world.Get<DrawList>().entries().size(), 3u);
  ExpectConsistent(world);

  meshes[0]->SetEnabled(true);
  meshes[2]->gameObject()->SetActive(true);
  fx->SetActive(true);
  EXPECT_TRUE(Listed(world, meshes[0]));
  EXPECT_TRUE(Listed(world, text));
  // Three remained and five came back, two meshes and the three parts of fx; the destroyed mesh 4
  // stays out.
  EXPECT_EQ(world.Get<DrawList>().entries().size(), 8u);
  ExpectConsistent(world);
}
