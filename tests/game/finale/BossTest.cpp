// The boss's own rules on a built boss level, its operations called as the fight driver calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "game/finale/Boss.h"
#include "game/player/CameraFollow.h"
#include "tests/game/finale/FinaleLevel.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestAccess.h"

namespace finale_test {
namespace {

// Loads a boss level with no partners and drives the boss by hand, one frame at a time, so that
// timer, attacks and damage can be checked without playing the run up to the fight.
class BossRules : public FinaleLevel {
 protected:
  void SetUp() override {
    FinaleLevel::SetUp();
    Load(FinaleLevelData(FinaleKind::Boss, 0));
    boss = Boss::instance.get();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on to
    // use a null boss.
    ASSERT_NE(boss, nullptr);
  }
  // One frame of the fight with both sides' punchNow as given (the boss clears its own after an
  // attack; `bossTurn` sets it again each frame).
  void FightFrame(bool bossTurn = true, bool heroReady = true) {
    // With bossTurn false the flag is left as it is, not cleared, so a caller that wants the boss
    // held must clear it first.
    if (bossTurn) boss->punchNow = true;
    Controller()->punchNow = heroReady;
    // The clock moves before the boss's two steps run, so the countdown in FightingStage works
    // with this frame's time.
    world.Frame(kFrame);
    boss->FightingStage();
    boss->MyAnimationStateController();
  }
  // Belongs to the level loaded last; a test that calls Load again must fetch it again.
  Boss* boss = nullptr;
};

TEST_F(BossRules, HealthComesFromSizeAndTheFirstFrameDrawsAColour) {
  EXPECT_NEAR(boss->myHealth, 10.0f, 1e-4f);  // the level's health, through mulRate × |mySize|
  // The length of (2, 2, 2) is √12, about 3.464, so a health of 10 means a mulRate of about 2.887.
  ExpectNear(boss->mySize, {2, 2, 2});
  EXPECT_EQ(boss->myActionState, Boss::ActionState::None);
  EXPECT_EQ(boss->count, 2);
  EXPECT_FLOAT_EQ(TestAccess::timeLimit(*boss), 2);
  // A boss drawn blue gets the dark blue shadow, opaque.
  bool blue = false;
  // The colour is random, so it is drawn again until blue turns up; the limit of 100 makes a
  // missing blue fail the test instead of looping forever.
  for (int i = 0; i < 100 && !blue; ++i) {
    boss->SettingRandomColor();
    blue = boss->skmr->material()->color() == Color(0, 0, 1, 1);
  }
  ASSERT_TRUE(blue);
  EXPECT_EQ(boss->skmr->material()->GetColor("_SColor"), Color(0, 0, 0.5f, 1));
  EXPECT_EQ(boss->allDarkColors[1], Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(BossRules, AWeakHeroTakesALeftARightAndThenTheKick) {
  // At 0.5 a blow, 1.5 goes to 1.0, 0.5 and 0, so the third blow is the last and has to be the
  // kick.
  Hero()->myHealth = 1.5f;
  Hero()->damageRate = 0.5f;
  std::vector<std::pair<Boss::AnimationState, float>> attacks;
  const float start = Time::time;
  // The first attack is due at 2 s and the others 4 s apart, at 6 s and 10 s, so 16 s leaves room
  // to spare.
  for (int i = 0; i < 16 * 60 && Hero()->myPAS != PAS::Dead; ++i) {
    const Boss::AnimationState before = boss->currentAnimationState;
    FightFrame();
    // Every change of state is recorded, not just attacks, so a count of three also shows that the
    // boss does not drop back to Idle between blows.
    if (boss->currentAnimationState != before)
      attacks.push_back({boss->currentAnimationState, Time::time - start});
  }
  ASSERT_EQ(attacks.size(), 3u);
  EXPECT_EQ(attacks[0].first, Boss::AnimationState::Attack_Left);
  EXPECT_NEAR(attacks[0].second, 2, 0.1f);  // a reset drops the frame it overshot by
  EXPECT_EQ(attacks[1].first, Boss::AnimationState::Attack_right);
  EXPECT_NEAR(attacks[1].second, 6, 0.1f);  // a reset drops the frame it overshot by
  EXPECT_EQ(attacks[2].first, Boss::AnimationState::Attack_Kick);
  EXPECT_NEAR(attacks[2].second, 10, 0.1f);  // a reset drops the frame it overshot by
  EXPECT_EQ(Hero()->myPAS, PAS::Dead);
  EXPECT_LE(Hero()->myHealth, 0);
  EXPECT_EQ(boss->count, 4);
  // After the kick the timer keeps resetting but no attack comes.
  boss->currentAnimationState = Boss::AnimationState::Idle;
  // The hero is made fit to be hit again, so neither his state nor his health can be what holds
  // the boss back during the next 10 s.
  Hero()->myPAS = PAS::ToAttack;
  Hero()->myHealth = 100;
  for (int i = 0; i < 10 * 60; ++i) FightFrame();
  EXPECT_EQ(boss->currentAnimationState, Boss::AnimationState::Idle);
  EXPECT_FLOAT_EQ(Hero()->myHealth, 100);
}

// One reason for the boss to hold its attack; the two flags are passed to FightFrame on every held
// frame.
struct HoldCase {
  const char* name;
  PAS heroState;
  bool bossTurn, heroReady;
};

TEST_F(BossRules, NoAttackWhileHeldButTheTimerRunsOnAndTheFirstFreeFrameAttacks) {
  const HoldCase cases[] = {{"hero won", PAS::Win, true, true},
                            {"hero dead", PAS::Dead, true, true},
                            {"not the boss's turn", PAS::ToAttack, false, true},
                            {"hero not ready", PAS::ToAttack, true, false}};
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level for each case gives a new boss, whose timer starts at 2 again.
    Load(FinaleLevelData(FinaleKind::Boss, 0));
    boss = Boss::instance.get();
    Hero()->myHealth = 100;
    Hero()->myPAS = c.heroState;
    // Needed for the row where it is not the boss's turn, since FightFrame does not clear the flag
    // there.
    boss->punchNow = false;
    for (int i = 0; i < 3 * 60; ++i) FightFrame(c.bossTurn, c.heroReady);
    // Three seconds against a limit of 2 leave about -1, so the countdown went on below zero while
    // the attack was held.
    EXPECT_LT(TestAccess::timeLimit(*boss), -0.9f);
    EXPECT_EQ(boss->currentAnimationState, Boss::AnimationState::Idle);
    EXPECT_TRUE(boss->StopFighting());
    Hero()->myPAS = PAS::ToAttack;
    FightFrame(true, true);
    EXPECT_EQ(boss->currentAnimationState, Boss::AnimationState::Attack_Left);
    EXPECT_FALSE(boss->punchNow);
    // The timer is set to 4, not 4 less the second it overran, so a long hold does not bring the
    // following attack forward.
    EXPECT_FLOAT_EQ(TestAccess::timeLimit(*boss), 4);
  }
}

TEST_F(BossRules, EachBlowShowsTheEffectOfTheHerosPunchAndCostsItsDamage) {
  // A count of 0 shows the right effect and 1 the left; 2 and 5 both show the middle one, so 5
  // covers a count beyond the three blows.
  const std::pair<int, Ref<ParticleSystem> Boss::*> cases[] = {{0, &Boss::punchEffect_Right},
                                                               {1, &Boss::punchEffect_Left},
                                                               {2, &Boss::punchEffect_Middle},
                                                               {5, &Boss::punchEffect_Middle}};
  float health = boss->myHealth;
  for (const auto& [punches, effect] : cases) {
    SCOPED_TRACE(punches);
    // All three are stopped and cleared first, or an effect left over from the previous case would
    // spoil the count of playing ones, above all as the last two cases share one.
    for (ParticleSystem* p :
         {boss->punchEffect_Left.get(), boss->punchEffect_Right.get(), boss->punchEffect_Middle.get()})
      p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Controller()->PunchesCount = punches;
    // Set to false so that the true checked below can only come from TakingDamage.
    Controller()->punchNow = false;
    boss->TakingDamage();
    EXPECT_TRUE((boss->*effect)->isPlaying());
    int playing = 0;
    for (ParticleSystem* p :
         {boss->punchEffect_Left.get(), boss->punchEffect_Right.get(), boss->punchEffect_Middle.get()})
      playing += p->isPlaying();
    EXPECT_EQ(playing, 1);
    health -= boss->damageRate;
    EXPECT_FLOAT_EQ(boss->myHealth, health);
    EXPECT_EQ(boss->currentAnimationState, Boss::AnimationState::Hurt);
    EXPECT_TRUE(Controller()->punchNow);  // the boss's reply may follow
  }
}

TEST_F(BossRules, HealthReachingExactlyZeroKillsAndWinsTheLevel) {
  // One blow takes exactly what is left, which shows that zero already counts as dead.
  boss->myHealth = boss->damageRate;
  boss->TakingDamage();
  EXPECT_FLOAT_EQ(boss->myHealth, 0);
  EXPECT_EQ(boss->currentAnimationState, Boss::AnimationState::Dead);
  EXPECT_EQ(Hero()->myPAS, PAS::Win);
  EXPECT_EQ(Hero()->myPCS, PCS::None);
}

TEST_F(BossRules, ALargeHeroLeavesTheArenaAsItIs) {
  Hero()->transform()->SetLocalScale(Vector3(1.5f));
  // A small hero's rate becomes 0.5 on arrival; 0.8 is set here so that an overwrite would show.
  Hero()->damageRate = 0.8f;
  const Vector3 at = boss->transform()->position();
  const Vector3 pose = CameraFollow::instance->stationaryObj->eulerAngles();
  boss->SettingBossPositionByPlayerPosition();
  ExpectNear(boss->transform()->position(), at);
  ExpectNear(CameraFollow::instance->stationaryObj->eulerAngles(), pose);
  EXPECT_FLOAT_EQ(Hero()->damageRate, 0.8f);
}

// Calls a static function, so it needs neither a level nor the fixture.
TEST(BossFlight, PositionVectorsInterpolateByAngleAndLength) {
  ExpectNear(Boss::SlerpVectors({10, 0, 0}, {0, 10, 0}, 0), {10, 0, 0});
  ExpectNear(Boss::SlerpVectors({10, 0, 0}, {0, 10, 0}, 1), {0, 10, 0});
  // Halfway round the quarter circle, at the radius halfway between the two lengths.
  const float r = 15;
  // Each part is 15 × 0.7071, about 10.607. A straight lerp would give (5, 10, 0), whose length is
  // only about 11.18.
  ExpectNear(Boss::SlerpVectors({10, 0, 0}, {0, 20, 0}, 0.5f), {r * 0.70710678f, r * 0.70710678f, 0}, 1e-4f);
  // Along one direction it is a plain lerp of the length.
  ExpectNear(Boss::SlerpVectors({0, 0, 100}, {0, 0, 120}, 0.25f), {0, 0, 105}, 1e-4f);
}

}  // namespace
}  // namespace finale_test
