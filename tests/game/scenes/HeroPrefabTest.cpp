/*
 * Builds the hero on its own, runs one frame and checks that the references other code reaches
 * through its manager are filled, down to the two hammer holders and the animator. No level is
 * loaded: a world and a material library are all the builder needs here.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/HeroPrefab.h"
#include "game/art/MaterialLibrary.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerManager.h"
#include "game/ui/HammerSkin.h"

using namespace engine;

TEST(HeroPrefab, EveryRoleIsFilled) {
  PlayerPrefs::Use(nullptr);
  World world;
  MaterialLibrary materials;
  world.BeginBuild();
  GameObject* hero = HeroPrefab::Build(materials);
  world.EndBuild();
  world.Frame(1.0 / 60.0);
  auto* manager = hero->GetComponent<PlayerManager>();
  // Asserted, not expected: the checks below read through this pointer, so the test has to stop
  // here if it is null.
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(PlayerManager::instance.get(), manager);
  // Each reference is tested before the member behind it, so an unfilled role fails the check
  // instead of being dereferenced.
  EXPECT_TRUE(manager->myCollider && manager->myCollider->isTrigger());
  EXPECT_TRUE(manager->rb && manager->rb->isKinematic());
  EXPECT_TRUE(manager->skmr && manager->pointsSpr && manager->playerController && manager->playerCollision);
  ASSERT_TRUE(manager->playerAnimationController);
  EXPECT_NE(manager->playerAnimationController->myAnimator.get(), nullptr);
  EXPECT_TRUE(manager->positivePoint && manager->negativePoint);
  EXPECT_TRUE(manager->greenEffect && manager->pinkEffect && manager->yellowEffec && manager->lavaEffect);
  for (HammerSkin* holder : {manager->HammerBack.get(), manager->HammerHand.get()}) {
    ASSERT_NE(holder, nullptr);
    // Eight is the number of slots, one per skin id, not of models: a slot can stay empty until
    // its skin is equipped.
    EXPECT_EQ(holder->m_Hammers.size(), 8u);
    EXPECT_EQ(holder->m_MaterialBlues.size(), 8u);
    EXPECT_TRUE(holder->m_TargetPoint);
  }
  EXPECT_FALSE(manager->HammerHand->gameObject()->activeSelf());
  // The hero starts pink: its comparison colour is the pink body colour the partners share.
  EXPECT_EQ(manager->myColor, materials.Body(HammerColor::PINK)->color());
  EXPECT_EQ(manager->mySize, Vector3(1));
}
