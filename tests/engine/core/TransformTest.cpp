/*
 * Checks the rotation helpers and the transform hierarchy with values that can be worked out by
 * hand. The Rotation tests fix the conventions (degrees, z forward, roll then pitch then yaw) on
 * which the expected numbers of the Transforms tests rest. Those build small parent chains in a
 * World and check world and local placement, reparenting, lookup and the change stamp.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"

#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

TEST(Rotation, EulerRoundTripsAndAppliesZThenXThenY) {
  // The angles that come back are compared number by number, so they are written in the form
  // ToEuler returns: 350, not -10.
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 30}, {350, 15, 270}};
  for (const Vector3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    ExpectNear(Rotation::ToEuler(Rotation::Euler(e)), e, 1e-3f);
  }
  // Yaw 90 turns forward to the right; pitch 90 turns it down.
  ExpectNear(Rotation::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0));
  ExpectNear(Rotation::Euler(90, 0, 0) * Vector3(0, 0, 1), Vector3(0, -1, 0));
  // Order: roll first, then pitch, then yaw.
  Quaternion q = Rotation::Euler(90, 90, 0);
  // Pitch takes up to forward and yaw takes forward to right. In the other order yaw would leave
  // up alone and the result would be (0, 0, 1).
  ExpectNear(q * Vector3(0, 1, 0), Vector3(1, 0, 0));  // pitched up-vector, then yawed
}

TEST(Rotation, LookRotationFacesTheDirection) {
  ExpectNear(Rotation::LookRotation(Vector3(1, 0, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0));
  ExpectNear(Rotation::ToEuler(Rotation::LookRotation(Vector3(0, 0, -1))), Vector3(0, 180, 0), 1e-3f);
}

class Transforms : public ::testing::Test {
 protected:
  World world;
};

TEST_F(Transforms, WorldValuesComposeThroughParents) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  // The parent's scale makes the local offset 2 along z, its yaw turns that to +x, and its
  // position adds 10: x is 12.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  parent->transform()->SetPosition({0, 5, 0});  // children follow at once
  ExpectNear(child->transform()->position(), {2, 5, 0});
  ExpectNear(child->transform()->InverseTransformPoint({2, 5, 0}), {0, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPlacementOrLocalValues) {
  auto* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({5, 0, 0});
  holder->transform()->SetEulerAngles({0, 180, 0});
  auto* a = GameObject::Create("a");
  a->transform()->SetPosition({1, 2, 3});
  a->transform()->SetParent(holder->transform(), true);
  ExpectNear(a->transform()->position(), {1, 2, 3});
  // The offset from the holder is (-4, 2, 3); undoing its half turn flips x and z.
  ExpectNear(a->transform()->localPosition(), {4, 2, -3});
  auto* b = GameObject::Create("b");
  b->transform()->SetPosition({1, 2, 3});
  b->transform()->SetParent(holder->transform(), false);
  ExpectNear(b->transform()->localPosition(), {1, 2, 3});
  // Now the local values stay and the place moves: the half turn makes (1, 2, 3) into (-1, 2, -3),
  // and the holder's position adds 5 to x.
  ExpectNear(b->transform()->position(), {4, 2, -3});
  // Without the second argument SetParent keeps the world placement.
  b->transform()->SetParent(nullptr);
  ExpectNear(b->transform()->position(), {4, 2, -3});
  EXPECT_EQ(holder->transform()->childCount(), 1);
}

TEST_F(Transforms, FindSiblingsAndCycles) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", a->transform());
  GameObject::Create("c", root->transform());
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  // A path starts at the direct children, and b is a grandchild, so its bare name finds nothing.
  EXPECT_EQ(root->transform()->Find("b"), nullptr);
  root->transform()->SetParent(b->transform());  // would make a cycle: refused
  EXPECT_EQ(root->transform()->parent(), nullptr);
  a->transform()->SetAsLastSibling();
  // Of root's two children a was the first; moved behind c it has index 1.
  EXPECT_EQ(root->transform()->GetChild(1), a->transform());
}

TEST_F(Transforms, ChangeStampMovesWithAncestorsAfterTheWorldPlaceWasRead) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root->transform());
  auto* grandchild = GameObject::Create("grandchild", child->transform());
  // Stamps are taken right after reading the world place, as the physics does.
  grandchild->transform()->position();
  const uint64_t before = grandchild->transform()->changeStamp();
  root->transform()->Translate({0, 0, 1});
  const uint64_t once = grandchild->transform()->changeStamp();
  EXPECT_GT(once, before);
  child->transform()->Translate({0, 1, 0});  // not read in between: still differs from the kept stamp
  EXPECT_NE(grandchild->transform()->changeStamp(), before);
  EXPECT_EQ(grandchild->transform()->position(), Vector3(0, 1, 1));
  // The position was read just above, so this change has to move the stamp beyond the one noted
  // after the first move.
  root->transform()->Translate({1, 0, 0});
  EXPECT_GT(grandchild->transform()->changeStamp(), once);
  EXPECT_EQ(grandchild->transform()->position(), Vector3(1, 1, 1));
}

}  // namespace
