// The strength tester finale played through: the stop point, the camera's pause, the graded tap,
// the absorbing show, the smash whose hammer strikes the button through its own collider, the
// weight's flight, the bell or its absence, the counter, the confetti and the end of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/InGame.h"
#include "game/finale/ButtonTrigger.h"
#include "game/finale/Quata.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerAnimationController.h"
#include "game/ui/HammerSkin.h"
#include "tests/game/finale/FinaleLevel.h"
#include "tests/game/finale/LargestHammer.h"
#include "tests/support/TestAccess.h"

namespace finale_test {
namespace {

enum class Grade { Perfect, Great, Bad };

class TesterPlay : public FinaleLevel {
 protected:
  StrengthTester* Tester() const { return StrengthTester::instance.get(); }
  ButtonTrigger* Button() const { return Tester()->m_Trigger.get(); }
  Quata* Weight() const { return Tester()->m_Target->gameObject()->GetComponent<Quata>(); }

  // Runs to the stop point and through the camera's pause until the hero waits for the tap.
  void RunToTheTester() {
    TapToStart();
    ASSERT_TRUE(RunUntil([&] { return Controller()->readyToSmash(); }, 1200));
    ASSERT_EQ(Hero()->myPCS, PCS::Stationary);
    ASSERT_TRUE(Tester()->strengthBar->activeSelf());  // the bar is shown for the tap
  }

  // Taps when the pointer stands in the grade's zone. The tap's frame reads the pointer where the
  // frame before left it, so the zone is tested on the frame the tap is queued.
  void TapFor(Grade grade) {
    auto inZone = [&] {
      const float d = std::fabs(Tester()->m_pointer->localPosition().x);
      switch (grade) {
        case Grade::Perfect:
          return d <= 30;
        case Grade::Great:
          return d >= 60 && d <= 140;
        case Grade::Bad:
          return d >= 170;
      }
      return false;
    };
    ASSERT_TRUE(RunUntil(inZone, 200));
    Tap();
    tapZ = HeroZ();
    ASSERT_TRUE(RunUntil([&] { return Master()->isGameOver; }, 5));
  }

  // Runs until the button is struck, noting where the hero and its hammer's head are then.
  void RunToTheStrike(int limit = 900) {
    ASSERT_TRUE(RunUntil([&] { return Button()->isOver; }, limit)) << "the hammer never reached the button";
    strikeZ = HeroZ();
    strikeTime = Time::time;
    GameObject* strike = FindGameObject("HammerStrike");
    ASSERT_NE(strike, nullptr);
    strikeObject = strike;
  }

  float tapZ = 0, strikeZ = 0, strikeTime = 0;
  GameObject* strikeObject = nullptr;
};

// The hammer's head collider overlaps the button's trigger box when it fires (boxes compared along
// the track's axes; the head is nearly level at the blow).
void ExpectInsideTrigger(const GameObject* strike, const ButtonTrigger* button) {
  const BoxCollider* box = button->gameObject()->GetComponent<BoxCollider>();
  const BoxCollider* head = strike->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(head, nullptr);
  const Vector3 centre = button->transform()->TransformPoint(box->center());
  const Vector3 half = box->size() * button->transform()->lossyScale() * 0.5f;
  const Vector3 headHalf = head->size() * strike->transform()->lossyScale() * 0.5f;
  const Vector3 gap = glm::abs(strike->transform()->position() - centre) - half - headHalf;
  const float slack = 0.1f + 0.3f * glm::length(headHalf);  // the head turns a little during its swing
  EXPECT_LT(gap.x, slack);
  EXPECT_LT(gap.y, slack);
  EXPECT_LT(gap.z, slack);
}

struct TapRun {
  const char* name;
  int partners;
  Grade grade;
  const char* gradeLog;
  const char* smash;
  bool bell;
};

class TesterRuns : public TesterPlay, public ::testing::WithParamInterface<TapRun> {};

TEST_P(TesterRuns, TheTapTheStrikeTheWeightAndTheEndOfTheLevel) {
  const TapRun& run = GetParam();
  Load(FinaleLevelData(FinaleKind::Tester, run.partners));
  RunToTheTester();
  EXPECT_EQ(Master()->partnersCount, run.partners);
  EXPECT_EQ(Tester()->m_TextTotalScore->text, "0");
  EXPECT_FALSE(Tester()->m_TextTotalScore->gameObject()->activeInHierarchy());  // hidden until the hit

  TapFor(run.grade);
  EXPECT_TRUE(log.Contains(run.gradeLog));
  EXPECT_TRUE(log.Contains("point bar = "));
  EXPECT_TRUE(log.Contains(", hammer = " + std::to_string(run.partners) + ", total = "));
  EXPECT_EQ(Tester()->smashAnim, run.smash);
  const float total = Tester()->strengthPoint;

  // The strike comes from the hammer's own collider at the end of the 50-unit move.
  RunToTheStrike();
  EXPECT_NEAR(strikeZ - tapZ, 50.0f, 0.5f);
  ExpectInsideTrigger(strikeObject, Button());
  EXPECT_TRUE(Button()->Eff->activeSelf());
  EXPECT_EQ(PlayerAnimationController::instance->myAnimator->speed, 0.0f);  // frozen where it landed
  EXPECT_FALSE(Controller()->enabled());
  EXPECT_TRUE(log.Contains("strengthPoint "));
  Frames(30);
  EXPECT_TRUE(Tester()->m_TextTotalScore->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(HeroZ(), strikeZ);  // the forward move stopped where it was
  EXPECT_TRUE(log.Contains("Final strength = "));

  // From the strike on, the counter shows four digits and ends within its range. The end of the
  // level is timed in game time: the interstitial stops the game's clocks while it covers it.
  int counted = 0;
  float rangAt = -1, endAt = -1;
  for (int frame = 31; frame <= 20 * 60 && endAt < 0; ++frame) {
    world.Frame(kFrame);
    const std::string shown = Tester()->m_TextTotalScore->text;
    EXPECT_GE(shown.size(), 4u) << shown;
    counted = TestAccess::score(*Tester());
    if (rangAt < 0 && Weight()->ringing()) {
      rangAt = Time::time;
      EXPECT_TRUE(Tester()->ringBellObject->activeSelf());
    }
    if (Hero()->myPAS == PAS::Win) endAt = Time::time;
  }
  ASSERT_GT(endAt, 0) << "ReachEndGame never came";
  EXPECT_TRUE(log.Contains("EndGame"));
  EXPECT_TRUE(
      log.Contains("OnInterstitalDisplayed"));  // the interstitial came between the confetti and the end
  EXPECT_EQ(rangAt >= 0, run.bell);
  EXPECT_TRUE(Tester()->leftSparyConfetti->isPlaying() || Tester()->leftSparyConfetti->particleCount() > 0);
  if (run.bell) {
    EXPECT_NEAR(endAt - rangAt, 2.0f, 0.05f);  // confetti at the bell, 1 s, the interstitial, 1 s
  } else {
    // The flight's end completes the test: 0.5 s, the 2.5 s flight, then 1 s + 1 s.
    EXPECT_NEAR(endAt - strikeTime, 0.5f + 2.5f + 2.0f, 0.05f);
  }
  Frames(60);
  counted = TestAccess::score(*Tester());
  EXPECT_GE(counted, total * 100 - 10);
  EXPECT_LE(counted, total * 100 + 20);
  EXPECT_EQ(Tester()->m_TextTotalScore->text, StrengthTester::PaddedScore(counted));
  EXPECT_EQ(log.Count("EndGame"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TesterRuns,
    ::testing::Values(TapRun{"PerfectWith25RingsTheBell", 25, Grade::Perfect, "Perfect", "Smash2", true},
                      TapRun{"GreatWith20", 20, Grade::Great, "Greate", "Smash", false},
                      TapRun{"GreatWith8", 8, Grade::Great, "Greate", "Smash1", false},
                      TapRun{"BadWithNoneMissesTheBell", 0, Grade::Bad, "Bad", "Smash1", false}),
    [](const ::testing::TestParamInfo<TapRun>& info) { return std::string(info.param.name); });

// Every tier with every hammer size a run can give lands the hammer on the button just as the move
// ends: the tier sets the button's place, the size the hammer's reach. The sizes run from a hero
// shrunk below its start to the largest a run can grow (about 7 is what a good run of the later
// levels brings).
struct Strike {
  const char* name;
  Grade grade;
  int partners;  // with the grade's bar score, picks the tier
  const char* smash;
};

class TesterStrikes : public TesterPlay, public ::testing::WithParamInterface<Strike> {};

TEST_P(TesterStrikes, TheHammerReachesTheButtonAtTheEndOfTheMoveForEverySize) {
  const Strike& s = GetParam();
  // Down the middle, and near the track's edge: the hero then stops short of the middle.
  for (float x : {0.0f, 7.0f})
    for (float size : {0.5f, 1.0f, 1.75f, 2.5f, 3.0f, 4.0f, 7.0f, kLargestHammer}) {
      SCOPED_TRACE("hammer size " + std::to_string(size) + ", run at x " + std::to_string(x));
      Load(FinaleLevelData(FinaleKind::Tester, 0));
      Vector3 at = Hero()->transform()->position();
      Hero()->transform()->SetPosition({x, at.y, at.z});
      RunToTheTester();
      Hero()->mySize = Vector3(size);
      Hero()->HammerHand->DoScale(Hero()->mySize);
      Master()->partnersCount = s.partners;
      TapFor(s.grade);
      ASSERT_EQ(Tester()->smashAnim, s.smash);
      RunToTheStrike();
      EXPECT_NEAR(strikeZ - tapZ, 50.0f, 0.5f);
      ExpectInsideTrigger(strikeObject, Button());
    }
}

INSTANTIATE_TEST_SUITE_P(Tiers, TesterStrikes,
                         ::testing::Values(Strike{"Smash1", Grade::Bad, 10, "Smash1"},
                                           Strike{"Smash", Grade::Great, 20, "Smash"},
                                           Strike{"Smash2", Grade::Perfect, 25, "Smash2"}),
                         [](const ::testing::TestParamInfo<Strike>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace finale_test
