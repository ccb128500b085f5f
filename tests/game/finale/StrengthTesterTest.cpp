// The strength tester's rules one by one, on a built tester level: grading, tiers, the button's
// place, the counter, the bell by total, the slow-motion window, the developer reload.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "game/finale/ButtonTrigger.h"
#include "game/finale/Quata.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"
#include "tests/game/finale/FinaleLevel.h"
#include "tests/support/TestAccess.h"

namespace finale_test {
namespace {

// Every test starts on a freshly built tester level. The raw pointer is taken from the singleton
// once, so a test that loads the level again must fetch it again, as the bell test does.
class Tester : public FinaleLevel {
 protected:
  void SetUp() override {
    FinaleLevel::SetUp();
    Load(FinaleLevelData(FinaleKind::Tester, 0));
    tester = StrengthTester::instance.get();
    ASSERT_NE(tester, nullptr);
  }
  StrengthTester* tester = nullptr;
};

// One pointer position, the grade word it should log and the range its score may fall in. The
// score is not a fixed number, so the test checks bounds 6 points apart.
struct GradeCase {
  float x;
  const char* log;
  float low, high;
};

// The grade depends on the absolute distance, and both limits belong to the better grade: 40 is
// still Perfect and 40.01 is not, -150 is still Greate and 150.01 is Bad.
TEST_F(Tester, TheBarScoreGoesByThePointersDistanceFromTheCentre) {
  const GradeCase cases[] = {{0, "Perfect", 45.1f, 51.1f},   {40, "Perfect", 45.1f, 51.1f},
                             {-40, "Perfect", 45.1f, 51.1f}, {40.01f, "Greate", 35.1f, 41.1f},
                             {-150, "Greate", 35.1f, 41.1f}, {150.01f, "Bad", 25.1f, 31.1f},
                             {-280, "Bad", 25.1f, 31.1f}};
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.x);
    // Without clearing, a grade logged by an earlier case would still be found and the check for
    // absent grades would fail.
    log.Clear();
    // No frame runs between placing the pointer and reading the strength, so its own sliding
    // cannot shift it off the tested limit.
    tester->m_pointer->SetLocalPosition({c.x, 0, 0});
    const float score = tester->GetStrength();
    EXPECT_GE(score, c.low);
    EXPECT_LE(score, c.high);
    for (const char* grade : {"Perfect", "Greate", "Bad"})
      EXPECT_EQ(log.Contains(grade), grade == std::string(c.log));
  }
}

TEST_F(Tester, ThePointerSlidesAcrossTheBarOneSecondALeg) {
  // The bar is 560 units long and a leg takes 60 frames, so the pointer moves about 9.3 units a
  // frame and the tolerance of 10 covers one frame. A quarter of the first leg puts it at -140.
  EXPECT_NEAR(tester->m_pointer->localPosition().x, -280 + 560 * 15 / 60.0f, 10);
  float lowest = 1e9f, highest = -1e9f;
  // 120 frames are two whole legs, so both ends are reached wherever in its cycle the pointer
  // starts.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    lowest = std::min(lowest, tester->m_pointer->localPosition().x);
    highest = std::max(highest, tester->m_pointer->localPosition().x);
  }
  EXPECT_NEAR(lowest, -280, 10);
  EXPECT_NEAR(highest, 280, 10);
}

struct TierCase {
  float h;
  const char* smash;
  float customZ, fromNhay, delay;
  bool perfect;
};

// TierOf is static, so no level is loaded. The limits are inclusive at 10 for the lowest tier and
// at 13 for the top one.
TEST(StrengthTesterTiers, TheHeightPicksTheSmash) {
  // 12 < h < 13 lies between the tiers and takes the middle one.
  const TierCase cases[] = {{5, "Smash1", 0.5f, 1, 0, false},    {10, "Smash1", 0.5f, 1, 0, false},
                            {10.2f, "Smash", 3, 1.6f, 0, false}, {12, "Smash", 3, 1.6f, 0, false},
                            {12.2f, "Smash", 3, 1.6f, 0, false}, {12.8f, "Smash", 3, 1.6f, 0, false},
                            {13, "Smash2", -9, 3, 1.875f, true}, {15.2f, "Smash2", -9, 3, 1.875f, true}};
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.h);
    const StrengthTester::SmashTier t = StrengthTester::TierOf(c.h);
    EXPECT_STREQ(t.smashAnim, c.smash);
    EXPECT_FLOAT_EQ(t.customZ, c.customZ);
    EXPECT_FLOAT_EQ(t.fromNhay, c.fromNhay);
    EXPECT_FLOAT_EQ(t.delayStartAnim, c.delay);
    EXPECT_EQ(t.perfectFinish, c.perfect);
  }
}

TEST_F(Tester, TheTapClampsTheHammerPicksTheTierAndPlacesTheButton) {
  Master()->partnersCount = 30;  // more than the 25 the hammer counts
  // The camera's ratio is set before the tap because StopPointer uses it to place the button; 2.5
  // must turn up in the log and in the button's distance.
  CameraFollow::instance->UpdateCameraY(Vector3(2.5f));
  tester->m_pointer->SetLocalPosition({10, 0, 0});
  tester->StopPointer();
  EXPECT_TRUE(Master()->isGameOver);
  // The log shows the unclamped count of 30; the limit of 25 shows only in the total checked
  // below.
  EXPECT_TRUE(log.Contains(", hammer = 30, total = "));
  EXPECT_TRUE(log.Contains("ratio = 2.5"));
  const float total = tester->strengthPoint;
  // A pointer 10 off centre is Perfect, worth 45 to 51, so the total is 70 to 76. Divided by 5
  // that is a height of at least 14, past the top tier's 13, so the tier checks below hold for any
  // roll.
  EXPECT_GE(total, 45 + 25);
  EXPECT_LE(total, 51 + 25);
  EXPECT_EQ(total, std::trunc(total));
  EXPECT_EQ(tester->smashAnim, "Smash2");
  EXPECT_FLOAT_EQ(tester->delayStartAnim, 1.875f);
  EXPECT_EQ(Hero()->skmr->sharedMaterial(), Hero()->raindowMat);  // the perfect finish's look
  // The button lands 50 + 6 × 2.5 - 9 past the hero.
  EXPECT_NEAR(tester->m_Trigger->transform()->position().z, HeroZ() + 50 + 15 - 9, 1e-3f);
  // The pointer stays where the tap stopped it.
  Frames(10);
  EXPECT_FLOAT_EQ(tester->m_pointer->localPosition().x, 10);
}

TEST(StrengthTesterCounter, ShowsAtLeastFourDigits) {
  const std::pair<int, const char*> cases[] = {{0, "0000"},   {7, "0007"},    {42, "0042"},    {420, "0420"},
                                               {999, "0999"}, {7620, "7620"}, {12345, "12345"}};
  // Short scores are filled with leading zeros, and a score of five digits is shown whole, not
  // cut.
  for (const auto& [score, text] : cases) EXPECT_EQ(StrengthTester::PaddedScore(score), text) << score;
}

// The flight height is total / 5 + fixedPoint, so 62 gives 12.4 and stays silent while 63 gives
// 12.6 and rings. With one fixed point the same two heights come from 57 and 58.
struct BellCase {
  float total;
  int fixedPoint;
  bool rings;
};

TEST_F(Tester, TheBellRingsForFlightsThatReachItAndTheTestCompletesOnce) {
  // The default column: the bell rings from h = 12.5 up.
  const BellCase cases[] = {{25, 0, false}, {62, 0, false}, {63, 0, true},
                            {76, 0, true},  {58, 1, true},  {57, 1, false}};
  for (const BellCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " + " + std::to_string(c.fixedPoint));
    // A finished test cannot be run again, so each case gets a new level with the bell, the weight
    // and the completion flag in their first state.
    Load(FinaleLevelData(FinaleKind::Tester, 0));
    NoAds();
    tester = StrengthTester::instance.get();
    Quata* weight = tester->m_Target->gameObject()->GetComponent<Quata>();
    // The total is set by hand in place of a tap and a hammer hit, which keeps the random part of
    // the score out of the height.
    tester->strengthPoint = c.total;
    tester->fixedPoint = c.fixedPoint;
    tester->m_StartDap = true;
    tester->CalculateSmash();
    Frames(3 * 60);
    EXPECT_EQ(weight->ringing(), c.rings);
    EXPECT_EQ(tester->ringBellObject->activeSelf(), c.rings);
    EXPECT_TRUE(TestAccess::over(*tester));
    const float flown = tester->m_Target->localPosition().y;
    if (c.rings) {
      EXPECT_LT(flown, c.total / 5 + static_cast<float>(c.fixedPoint));  // stopped at the bell
      EXPECT_EQ(tester->m_FocusCamera->transform()->localPosition(), Vector3(0, -0.452f, -4));
    } else {
      EXPECT_FLOAT_EQ(flown, c.total / 5 + static_cast<float>(c.fixedPoint));
    }
    // Both the bell and the flight's end report; the completion runs once.
    tester->onComplete();
    // The second wait gives a wrongly repeated completion time to log another EndGame before the
    // count.
    Frames(3 * 60);
    EXPECT_EQ(log.Count("EndGame"), 1u);
    log.Clear();
  }
}

TEST_F(Tester, SlowMotionLastsAFiftiethOfASecondOfGameTimeAndTheHitEndsIt) {
  // The countdown starts above the slow window, so the loop sees normal speed, the slow stretch
  // and the return to normal.
  tester->fromNhay = 0.1f;
  tester->m_StartNhay = true;
  int slow = 0;
  float slowGameTime = 0;
  for (int i = 0; i < 60; ++i) {
    // The scale is read before the frame because that is the one the frame's deltaTime is scaled
    // by; the frame itself may change it.
    const bool wasSlow = Time::timeScale == 0.1f;
    Frames(1);
    if (wasSlow) slowGameTime += Time::deltaTime;
    if (Time::timeScale == 0.1f) ++slow;
  }
  // At most 0.05 s of game time at a tenth of the speed: up to half a second, 30 frames (the frame
  // that enters the window may already be part way in).
  EXPECT_GE(slow, 18);
  EXPECT_LE(slow, 31);
  // The margin of 0.002 allows for one extra slow frame, which is 0.1 / 60, about 0.0017 s of game
  // time.
  EXPECT_LE(slowGameTime, 0.05f + 0.002f);
  EXPECT_EQ(Time::timeScale, 1.0f);
  // A countdown of zero is still inside the window, so the next frame slows time again and the hit
  // has something to end.
  tester->fromNhay = 0.0f;
  Frames(1);
  EXPECT_EQ(Time::timeScale, 0.1f);
  tester->StartTest();
  EXPECT_FALSE(tester->m_StartNhay);
  // StartTest clears the flag; the normal speed is checked after a further frame.
  Frames(1);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(Tester, TheButtonTakesOnlyTheHammerAndOnlyOnce) {
  ButtonTrigger* button = tester->m_Trigger.get();
  // The trigger callback is called directly, with no physics step. The same collider is used
  // throughout, so the tag alone makes the difference.
  GameObject* other = GameObject::Create("Player body");
  auto* body = other->AddComponent<BoxCollider>();
  other->tag = "Player";
  button->OnTriggerEnter(body);
  EXPECT_FALSE(button->isOver);
  other->tag = "Hammer";
  button->OnTriggerEnter(body);
  EXPECT_TRUE(button->isOver);
  EXPECT_TRUE(tester->m_StartDap);
  EXPECT_EQ(log.Count("strengthPoint "), 1u);
  // A second hammer contact finds isOver set and must not log, and so not score, again.
  button->OnTriggerEnter(body);
  EXPECT_EQ(log.Count("strengthPoint "), 1u);
}

TEST_F(Tester, TheRKeyReloadsTheLevel) {
  input->KeyPress(KeyCode::R);
  // The reload needs a few frames to finish. The old tester pointer is then only compared with the
  // new one and must not be dereferenced.
  Frames(3);
  EXPECT_NE(StrengthTester::instance.get(), tester);
  EXPECT_NE(StrengthTester::instance.get(), nullptr);
  EXPECT_EQ(world.activeSceneName(), "1");
}

}  // namespace
}  // namespace finale_test
