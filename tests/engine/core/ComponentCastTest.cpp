#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Objects.h"
#include "tests/support/AllocationCounter.h"

#include <utility>
#include <vector>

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

// Types met for the first time in the middle of a run: even numbers derive from Base, odd ones do
// not. More of them than the remembered table holds (256), so the casts past it are answered too.
template <int N>
struct Numbered : std::conditional_t<N % 2 == 0, Base, Other> {};

template <int... N>
std::vector<Component*> AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
  return {go->AddComponent<Numbered<N>>()...};
}

TEST(ComponentCastTest, NewTypesAllocateNothingAndPastTheTableStillAnswer) {
  World world;
  GameObject* go = GameObject::Create("crowd");
  const std::vector<Component*> components = AddNumbered(go, std::make_integer_sequence<int, 300>());
  for (int round = 0; round < 2; ++round) {
    alloc_count::Counting counting;
    for (size_t i = 0; i < components.size(); ++i) {
      EXPECT_EQ(ComponentCast<Base>(components[i]), i % 2 == 0 ? components[i] : nullptr) << i;
      EXPECT_EQ(ComponentCast<Behaviour>(components[i]), components[i]) << i;
    }
    EXPECT_EQ(counting.allocations(), 0u) << "round " << round;
  }
}

}  // namespace
