// The finale prefabs carry every scene-set value their components read.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/art/BossAnimations.h"
#include "game/scenes/HeroPrefab.h"
#include "game/finale/Boss.h"
#include "game/finale/BossFight.h"
#include "game/finale/ButtonTrigger.h"
#include "game/finale/PointsGrade.h"
#include "game/finale/Quata.h"
#include "game/finale/StrengthTester.h"
#include "game/level/ColumSetup.h"
#include "game/player/CameraFollow.h"
#include "game/player/LockCameraX.h"
#include "game/ui/HammerSkin.h"
#include "tests/game/finale/FinaleLevel.h"

namespace finale_test {
namespace {

// Loads a level with each finale kind and checks that the references its scripts hold are set,
// point at the right objects and start in the right active state. Load builds the scene and runs
// 15 frames, so the checks see components that have already settled; the tests then reach them
// through their static instances. The tester is followed out to its button, weight, bell, column
// and the hero's hammer, the boss to its rag doll, fight camera and points grade. Both tests also
// check that the other kind's main component is absent.
TEST_F(FinaleLevel, TheStrengthTesterPrefabFillsEveryField) {
  Load(FinaleLevelData(FinaleKind::Tester, 0));
  StrengthTester* t = StrengthTester::instance.get();
  ASSERT_NE(t, nullptr);
  // Turning each handle to bool lets references of different types share one list. A new field on
  // the component is covered only once it is added here.
  for (bool set :
       {bool(t->m_Target), bool(t->m_Rigid), bool(t->m_pointer), bool(t->m_FocusCamera), bool(t->strengthBar),
        bool(t->ringBellObject), bool(t->bar), bool(t->m_TextTotalScore), bool(t->leftSparyConfetti),
        bool(t->rightSparyConfetti), bool(t->m_Trigger), bool(t->m_TargetHit)})
    EXPECT_TRUE(set);
  // Starting visibility matters as much as the links: the strength bar appears when the hero waits
  // for the tap, and the ring object when the weight reaches the bell.
  EXPECT_FALSE(t->strengthBar->activeSelf());
  EXPECT_FALSE(t->ringBellObject->activeSelf());
  EXPECT_TRUE(t->bar->activeSelf());
  // The loop above would pass if both fields pointed at one emitter, so the two are compared as
  // well.
  EXPECT_NE(t->leftSparyConfetti.get(), t->rightSparyConfetti.get());

  ButtonTrigger* button = t->m_Trigger.get();
  ASSERT_TRUE(button->Eff);
  // The effect is switched on by the strike, so it has to start hidden.
  EXPECT_FALSE(button->Eff->activeSelf());
  BoxCollider* pad = button->gameObject()->GetComponent<BoxCollider>();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->isTrigger());

  // The weight carries links back to the tester and its camera. They are compared with the
  // tester's own, because a link to some other object would still be non-null.
  Quata* weight = t->m_Target->gameObject()->GetComponent<Quata>();
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->test.get(), t);
  EXPECT_EQ(weight->m_FocusCamera.get(), t->m_FocusCamera->transform());
  // A kinematic body is not moved by gravity or forces, so the weight rests in place until the
  // strike.
  EXPECT_TRUE(t->m_Rigid->isKinematic());
  ASSERT_NE(t->m_Target->gameObject()->GetComponent<SphereCollider>(), nullptr);

  GameObject* bell = FindWithTag("Bell");
  ASSERT_NE(bell, nullptr);
  ASSERT_NE(bell->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(bell->transform()->localPosition().y, 13);

  // The column's marks are labelled as the level is built: 100 at the top, two less each step down.
  ColumSetup* column = FindObjectOfType<ColumSetup>();
  ASSERT_NE(column, nullptr);
  // Checked first because back() and front() need an element and size() - 1 would wrap on an empty
  // list.
  ASSERT_FALSE(column->m_TextMeshs.empty());
  EXPECT_EQ(column->m_TextMeshs.back()->text, "100");
  // With 11 marks the lowest reads 100 - 2 * 10 = 80. The arithmetic is unsigned, so it holds for
  // at most 51 marks, where the lowest is 0.
  EXPECT_EQ(column->m_TextMeshs.front()->text, std::to_string(100 - 2 * (column->m_TextMeshs.size() - 1)));

  // The pointer starts at the far end of the bar from where it slides to.
  EXPECT_LT(t->m_pointer->localPosition().x, 0);

  // The hero's hand hammer strikes with a trigger tagged "Hammer" on its head.
  Transform* strikeAt = Hero()->HammerHand->transform()->Find("HammerStrike");  // hidden until the finale
  ASSERT_NE(strikeAt, nullptr);
  GameObject* strike = strikeAt->gameObject();
  EXPECT_EQ(strike->tag, "Hammer");
  EXPECT_TRUE(strike->transform()->IsChildOf(Hero()->HammerHand->transform()));
  EXPECT_TRUE(strike->GetComponent<BoxCollider>()->isTrigger());
  // The reach is measured in world units and grows with the hero: at twice the size the head must
  // sit twice as far from the hand.
  EXPECT_NEAR(glm::distance(strike->transform()->position(), Hero()->HammerHand->transform()->position()),
              HeroPrefab::HandHammerReach * Hero()->mySize.x, 1e-3f);
  // The camera starts with the hero's size pull-back, as every resize sets it.
  EXPECT_FLOAT_EQ(CameraFollow::instance->zoomOutY, 2 * Hero()->mySize.x);
  EXPECT_EQ(FindObjectOfType<Boss>(), nullptr);
}

TEST_F(FinaleLevel, TheBossArenaPrefabFillsEveryField) {
  Load(FinaleLevelData(FinaleKind::Boss, 0));
  Boss* boss = Boss::instance.get();
  ASSERT_NE(boss, nullptr);
  for (bool set : {bool(boss->myAnimator), bool(boss->rb), bool(boss->ragDollRB), bool(boss->myCollider),
                   bool(boss->skmr), bool(boss->punchEffect_Left), bool(boss->punchEffect_Right),
                   bool(boss->punchEffect_Middle), bool(boss->ragDoll), bool(boss->boss)})
    EXPECT_TRUE(set);
  EXPECT_GT(boss->mulRate, 0);
  EXPECT_FLOAT_EQ(boss->damageRate, 1);
  for (const char* trigger : BossAnimations::kTriggers)
    EXPECT_TRUE(boss->myAnimator->HasParameter(trigger)) << trigger;
  // Pins the length of the list, so that a trigger dropped from it cannot quietly shorten the loop
  // above.
  EXPECT_EQ(std::size(BossAnimations::kTriggers), 8u);
  EXPECT_FALSE(boss->ragDoll->activeSelf());
  // The multiplier cubes react to a body by this tag, so a rag doll with another tag would pass
  // over them without recolouring any.
  EXPECT_EQ(boss->ragDoll->tag, "Boss");
  BoxCollider* doll = boss->ragDoll->GetComponent<BoxCollider>();
  ASSERT_NE(doll, nullptr);
  EXPECT_TRUE(doll->isTrigger());
  EXPECT_FALSE(boss->ragDollRB->isKinematic());  // RagDoll_On makes it so

  BossFight* fight = BossFight::instance.get();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->boss.get(), boss);
  ASSERT_TRUE(fight->fightCamera);
  EXPECT_FALSE(fight->fightCamera->activeSelf());
  EXPECT_NE(fight->fightCamera->GetComponent<VirtualCamera>(), nullptr);
  EXPECT_NE(fight->fightCamera->GetComponent<LockCameraX>(), nullptr);
  EXPECT_NE(CameraFollow::instance->GetComponent<CameraBrain>(), nullptr);

  PointsGrade* grade = PointsGrade::instance.get();
  ASSERT_NE(grade, nullptr);
  EXPECT_TRUE(grade->pointCube);
  EXPECT_TRUE(grade->wallPrefab);
  EXPECT_TRUE(grade->wall);
  EXPECT_TRUE(grade->wallCover);
  // Cube k rests in dummyColors[k % 5], so fewer than five colours would be read past the end.
  EXPECT_GE(grade->dummyColors.size(), 5u);
  EXPECT_GE(grade->allColors.size(), 1u);
  // The hero runs towards larger z, so the row of cubes has to lie beyond the boss for its body to
  // travel over them.
  EXPECT_GT(grade->transform()->position().z, boss->transform()->position().z);
  EXPECT_EQ(Master()->pointsGrade.get(), grade);
  EXPECT_EQ(FindObjectOfType<StrengthTester>(), nullptr);
  EXPECT_EQ(FindWithTag("StopPoint"), nullptr);  // the boss is met at the end of the run
}

}  // namespace
}  // namespace finale_test
