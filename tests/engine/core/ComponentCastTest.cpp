#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Objects.h"

using namespace engine;

namespace {

struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Behaviour {};

TEST(ComponentCastTest, AnswersLikeDynamicCastAndRemembersMisses) {
  World world;
  GameObject* go = GameObject::Create("probe");
  Component* derived = go->AddComponent<Derived>();
  Component* other = go->AddComponent<Other>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from the remembered table
    EXPECT_EQ(ComponentCast<Derived>(derived), derived);
    EXPECT_EQ(ComponentCast<Base>(derived), derived);
    EXPECT_EQ(ComponentCast<Behaviour>(other), other);
    EXPECT_EQ(ComponentCast<Base>(other), nullptr);
    EXPECT_EQ(ComponentCast<Derived>(other), nullptr);
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
  }
  EXPECT_EQ(go->GetComponent<Base>(), derived);
  EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
}

}  // namespace
