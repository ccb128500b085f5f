/*
 * Tests the state that PlayerManager keeps: size, health, colour, power-up, invulnerability and
 * the animation that follows myPAS. Methods are called directly, and frames are run only where an
 * effect takes time. Size links much of it, since the hammer's scale and the health gained are
 * derived from it and increaseRate sets the step. Tests set the counts in gm by hand because
 * IncreaseTheSize reads them to decide whether the power-up starts.
 */
#include "engine/platform/LogCapture.h"
#include "tests/game/player/HeroFixture.h"

namespace hero_test {
namespace {

using HeroState = HeroLevel;

TEST_F(HeroState, StartsPinkStandingWithFullHealth) {
  EXPECT_EQ(PlayerManager::instance.get(), hero);
  EXPECT_EQ(hero->myColorName, "Pink");
  EXPECT_EQ(hero->myPAS, PAS::Idle);
  EXPECT_EQ(hero->myPCS, PCS::None);
  EXPECT_EQ(hero->mySize, Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(hero->myHealth, std::sqrt(3.0f));
  EXPECT_EQ(hero->myColor, pink);
}

TEST_F(HeroState, GrowthStopsOnlyWhenTheSizeLandsExactlyOnTheCap) {
  struct Case {
    float step;
    int gains;
    float expected;
  };
  // Steps of 0.5 reach exactly 3 after four gains, so the fifth is refused. Steps of 0.3 go from
  // 2.8 to 3.1 and never equal 3, so all eight count and the size ends at 3.4.
  for (const Case& c : {Case{0.5f, 5, 3.0f}, Case{0.3f, 8, 1.0f + 8 * 0.3f}}) {
    SCOPED_TRACE(c.step);
    hero->mySize = Vector3(1);
    hero->increaseRate = Vector3(c.step);
    for (int i = 0; i < c.gains; ++i) hero->IncreaseTheSize();
    EXPECT_NEAR(hero->mySize.x, c.expected, 1e-4f);
    EXPECT_NEAR(hero->HammerHand->transform()->localScale().x, c.expected, 1e-4f);
    EXPECT_NEAR(hero->totalGainedHealth, glm::length(hero->mySize), 1e-4f);
    // A gain also refills the health to the new total.
    EXPECT_FLOAT_EQ(hero->myHealth, hero->totalGainedHealth);
  }
}

TEST_F(HeroState, AtTheCapAGainShowsThePlusSignButCannotStartThePowerUp) {
  hero->increaseRate = Vector3(0.5f);
  // Four steps of 0.5 take the size from 1 to the cap of 3.
  for (int i = 0; i < 4; ++i) hero->IncreaseTheSize();
  gm->toObtainPowerUp = 5;
  // The count equals the target, which would start the power-up below the cap, so the speed bonus
  // staying at 1 shows that the cap is what prevents it.
  gm->partnersPowerUpCount = 5;
  hero->pointsSpr->sprite = nullptr;
  hero->IncreaseTheSize();
  EXPECT_EQ(hero->mySize, Vector3(3));
  EXPECT_EQ(hero->pointsSpr->sprite, hero->positivePoint);
  EXPECT_FLOAT_EQ(gm->m_SpeedBonus, 1.0f);
}

TEST_F(HeroState, ALossAtTheMinimumStillFlashesAndTheColoursComeBack) {
  hero->DecreaseTheSize();
  EXPECT_EQ(hero->mySize, Vector3(1));
  EXPECT_EQ(hero->pointsSpr->sprite, hero->negativePoint);
  EXPECT_EQ(hero->skmr->material()->color(), hero->darkPink);
  Frames(6);  // 0.1 s
  EXPECT_EQ(hero->skmr->material()->color(), pink);
  EXPECT_EQ(pinkMat->color(), pink);  // the shared material was never tinted
}

TEST_F(HeroState, ABrickWallLossTakesTheFullStepBelowTheMinimum) {
  hero->mySize = Vector3(1.5f);
  hero->increaseRate = Vector3(0.125f);
  // The argument multiplies the step: 1.5 - 10 * 0.125 = 0.25. The size starts above the minimum
  // and the result is positive, so the loss is not cut short at 1.
  hero->DecreaseTheSize(10);
  EXPECT_NEAR(hero->mySize.x, 0.25f, 1e-6f);
}

TEST_F(HeroState, PowerUpStartsOnlyAtTheExactCount) {
  gm->toObtainPowerUp = 3;
  // The count is compared for equality with the target, so 4 against 3 starts nothing, and setting
  // it to 3 does.
  gm->partnersPowerUpCount = 4;  // passed the target some other way
  hero->IncreaseTheSize();
  EXPECT_FLOAT_EQ(gm->m_SpeedBonus, 1.0f);
  gm->partnersPowerUpCount = 3;
  hero->IncreaseTheSize();
  EXPECT_FLOAT_EQ(gm->m_SpeedBonus, 1.5f);
  // The gain flash tints the body's own copy of the rainbow material.
  EXPECT_EQ(hero->skmr->sharedMaterial()->shader, "Rainbow");
  // Ends the power-up at once instead of waiting for it to run out, and restores both the speed
  // and the hero's own colour.
  hero->BackToDefaultMaterial();
  EXPECT_FLOAT_EQ(gm->m_SpeedBonus, 1.0f);
  EXPECT_EQ(hero->skmr->material()->color(), hero->myColor);
}

// After an unknown name myColorName and myColor no longer agree, so code that needs the hero's
// real colour must use myColor.
TEST_F(HeroState, ColourGatesChangeMaterialAndComparisonColour) {
  hero->ChangeTheColor("Green");
  EXPECT_EQ(hero->myColorName, "Green");
  EXPECT_EQ(hero->myColor, green);
  EXPECT_EQ(hero->skmr->sharedMaterial(), greenMat);
  EXPECT_EQ(hero->HammerBack->m_Meshs[0]->sharedMaterial(), hero->HammerBack->m_MaterialBlues[0]);
  hero->ChangeTheColor("Purple");  // an unknown name changes the name only
  EXPECT_EQ(hero->myColorName, "Purple");
  EXPECT_EQ(hero->myColor, green);
  EXPECT_EQ(hero->skmr->sharedMaterial(), greenMat);
}

TEST_F(HeroState, TwoHitsOfHalfHealthHurtThenKill) {
  // Each hit takes 0.5: the first leaves 0.5 and hurts, the second leaves nothing and kills.
  hero->myHealth = 1.0f;
  hero->TakingDamage();
  EXPECT_FLOAT_EQ(hero->myHealth, 0.5f);
  EXPECT_EQ(hero->myPAS, PAS::Hurt);
  hero->TakingDamage();
  EXPECT_EQ(hero->myPAS, PAS::Dead);
  EXPECT_FLOAT_EQ(hero->totalGainedHealth, std::sqrt(3.0f));  // damage leaves the bar's reference
}

TEST_F(HeroState, InvulnerabilityRunsDownWithGameTime) {
  hero->ToInvunable();
  EXPECT_TRUE(hero->IsInvunable());
  // 59 frames is just under a second and 61 just over, so small rounding in the summed frame times
  // cannot change either answer.
  Frames(59);
  EXPECT_TRUE(hero->IsInvunable());
  Frames(2);
  EXPECT_FALSE(hero->IsInvunable());
}

TEST_F(HeroState, AnimationTriggersFireOncePerChangeOfState) {
  auto* anim = PlayerAnimationController::instance.get();
  ASSERT_NE(anim, nullptr);
  struct Case {
    PAS state;
    const char* trigger;
  };
  for (const Case& c : {Case{PAS::Running, "Run"}, Case{PAS::Hurt, "Hurt"}, Case{PAS::Dead, "Fall"},
                        Case{PAS::Win, "Win"}, Case{PAS::Attack_Left, "LeftPunch"}, Case{PAS::Attack_Kick, "Kick"}})
    EXPECT_EQ(PlayerAnimationController::TriggerOf(c.state), c.trigger);
  // Only the state is set. The animation controller compares it with previousAnimationState and
  // fires a trigger when they differ.
  hero->myPAS = PAS::Running;
  // Gives the animator time to finish its change of state before the name is read.
  Frames(20);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Run");
  hero->myPAS = PAS::Dead;
  Frames(20);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Fall");
  hero->myPAS = PAS::Dead;  // the same state again fires nothing: the fall is not restarted
  Frames(40);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Fall");
  // A restart would have sent the time back towards 0, so a value of 1 or more shows that the fall
  // played through.
  EXPECT_GE(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  EXPECT_EQ(anim->previousAnimationState, PAS::Dead);
}

}  // namespace
}  // namespace hero_test
