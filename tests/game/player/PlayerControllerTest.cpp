/*
 * Measures how PlayerController moves the hero: forward speed, sideways drags, the track's limits,
 * the ground check and the walk at the finale. Running tests feed pointer positions through the
 * scripted input and compare the hero's place before and after some frames. Finale tests set
 * Stationary directly, so no stop point or camera pause takes part and the showcase starts only
 * when a test calls it.
 */
#include "engine/platform/Screen.h"
#include "tests/game/player/HeroFixture.h"

namespace hero_test {
namespace {

using HeroMovement = HeroLevel;

TEST_F(HeroMovement, RunsThirtyUnitsASecondTimesTheSpeedFactors) {
  StartRunning();
  float z0 = heroObject->transform()->position().z;
  Frames(60);
  EXPECT_NEAR(heroObject->transform()->position().z - z0, 30.0f, 0.05f);
  struct Case {
    float bonus, rate, expected;
  };
  // Speed is 30 times both factors, such as 30 * 1.5 = 45. Thirty frames are half a second, hence
  // half of it below. The whole test covers about 78 units, so the end point at 200 never cuts a
  // distance short.
  for (const Case& c : {Case{1.5f, 1, 45}, Case{0.5f, 1, 15}, Case{1, 1.2f, 36}}) {
    gm->m_SpeedBonus = c.bonus;
    gm->m_SpeedRateByLevel = c.rate;
    float z = heroObject->transform()->position().z;
    Frames(30);
    EXPECT_NEAR(heroObject->transform()->position().z - z, c.expected / 2, 0.05f) << c.bonus << " " << c.rate;
  }
}

TEST_F(HeroMovement, NeverPassesTheEndPoint) {
  StartRunning();
  // Nine seconds at 30 units a second would reach 270, well past the end point.
  Frames(60 * 9);
  EXPECT_FLOAT_EQ(heroObject->transform()->position().z, 200.0f);
}

TEST_F(HeroMovement, AWideDragInOneFrameMovesOnlyTheClampedStep) {
  StartRunning();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  input->Press(w * 0.25f, h * 0.5f);
  Frames(1);
  float x0 = heroObject->transform()->position().x;
  input->MoveTo(w * 0.75f, h * 0.5f);
  Frames(1);
  // The drag crosses half the screen, but one frame counts at most 0.012 of it: 0.012 * 4000 is 48
  // units a second, about 0.8 units in a sixtieth of a second.
  EXPECT_NEAR(heroObject->transform()->position().x - x0, 0.012f * 4000 * Time::smoothDeltaTime, 1e-3f);
  EXPECT_GT(heroObject->transform()->eulerAngles().y, 0.0f);  // turned towards the drag
  Frames(1);  // finger held still: back to straight ahead
  EXPECT_NEAR(heroObject->transform()->eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(HeroMovement, StaysWithinTheTrackHoweverFarItIsDragged) {
  StartRunning();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  input->Press(w * 0.5f, h * 0.5f);
  // Drags that swing right, left and right again, each far past the screen's edge: the hero meets
  // each side of the track, never leaves it, and ends on the side of the last swing.
  float pointer = w * 0.5f, leftmost = 0, rightmost = 0;
  // Each swing moves the pointer by 25 * 0.05 = 1.25 screen widths, enough to carry the hero
  // across all 15 units of the track.
  for (float side : {1.0f, -1.0f, 1.0f}) {
    for (int i = 0; i < 25; ++i) {
      pointer += side * w * 0.05f;
      input->MoveTo(pointer, h * 0.5f);
      Frames(1);
      const float x = heroObject->transform()->position().x;
      ASSERT_LE(std::fabs(x), 7.5f) << "pointer at " << pointer;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_FLOAT_EQ(leftmost, -7.5f);
  EXPECT_FLOAT_EQ(rightmost, 7.5f);
  EXPECT_FLOAT_EQ(heroObject->transform()->position().x, 7.5f);
}

TEST_F(HeroMovement, WithoutGroundBelowTheHeightSnapsToZero) {
  StartRunning();
  Frames(1);
  EXPECT_TRUE(controller->grounded);
  EXPECT_NEAR(controller->groundHeight(), 0.0f, 1e-4f);
  heroObject->transform()->SetPosition({0, 0, 260});  // past the end of the slab
  Frames(1);
  EXPECT_FALSE(controller->grounded);
  EXPECT_FLOAT_EQ(heroObject->transform()->position().y, 0.0f);
}

TEST_F(HeroMovement, AFinaleTapBeforeTheShowcaseDoesNothing) {
  // Ten units short of the end point, so the hero has to walk and stops once it is near enough.
  heroObject->transform()->SetPosition({0, 0, 190});
  hero->myPCS = PCS::Stationary;
  Frames(60);
  EXPECT_TRUE(controller->doneMovingToPoint);
  EXPECT_LT(glm::distance(heroObject->transform()->position(), Vector3(0, 0, 200)), 3.3f);
  input->Tap(540, 960);
  Frames(3);
  EXPECT_EQ(hero->myPAS, PAS::Idle);
  EXPECT_FALSE(controller->readyToSmash());
  controller->StartShowCase();
  EXPECT_TRUE(controller->readyToSmash());
}

TEST_F(HeroMovement, CloseToTheEndPointTheHeroDoesNotMoveAtTheFinale) {
  // The distance to the end point is the square root of 1 + 4, about 2.24, already near enough, so
  // even the sideways offset of 1 stays.
  heroObject->transform()->SetPosition({1, 0, 198});
  hero->myPCS = PCS::Stationary;
  Frames(10);
  EXPECT_EQ(heroObject->transform()->position(), Vector3(1, 0, 198));
}

}  // namespace
}  // namespace hero_test
