/*
 * Checks that a Ref reads null once its target is destroyed, even a static Ref that outlives the
 * world. Each test makes its own World, takes Refs, calls Destroy and runs one frame, since the
 * target goes only at the frame's end.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"

using namespace engine;

namespace {

class Master : public Behaviour {
 public:
  static inline Ref<Master> instance;
  void Awake() override { instance = this; }
};

TEST(Refs, AnInstanceFieldReadsNullOnceItsLevelIsGone) {
  {
    World world;
    auto* go = GameObject::Create("master");
    go->AddComponent<Master>();
    Ref<Behaviour> asBase = Master::instance;  // a Ref converts to a base-class Ref
    Ref<Transform> t(go->transform());
    EXPECT_EQ(asBase.get(), Master::instance.get());
    Destroy(go);
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(Master::instance);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(t);
    EXPECT_TRUE(Master::instance == nullptr);
  }
  EXPECT_FALSE(Master::instance);  // and after its world is gone
}

TEST(Refs, ComponentDestroyedAloneLeavesItsObject) {
  World world;
  auto* go = GameObject::Create("o");
  Ref<Master> m(go->AddComponent<Master>());
  Destroy(m.get());
  EXPECT_TRUE(m);
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(m);
  EXPECT_EQ(go->GetComponent<Master>(), nullptr);
  EXPECT_EQ(go->components().size(), 1u);  // only the transform
  Ref<Master> empty;
  // A Ref that was never set and one whose target is gone both read false; WasDestroyed tells them
  // apart.
  EXPECT_FALSE(empty.WasDestroyed());
  EXPECT_TRUE(m.WasDestroyed());
}

}  // namespace
