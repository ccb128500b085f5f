/*
 * Runs the transform tweens in a real world stepped at 60 frames a second, so a frame count is a
 * time: 30 frames are half a second. Each test starts tweens, steps part of the way to compare the
 * value with one worked out by hand, then steps to the end, where most expect exact equality. The
 * shakes draw on the shared random generator, so the test that compares recordings seeds it before
 * each one.
 */
#include <algorithm>
#include <vector>

#include "TweenFixture.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Random.h"

using namespace engine;

using TransformTweens = TweenFixture;

TEST_F(TransformTweens, AxisTweensMoveOneAxisAndLeaveTheOthersToOtherTweens) {
  Transform* t = Make("t", {1, 2, 3});
  t->DOMoveX(8.5f, 2.0f).SetEase(Ease::Flash);
  t->DOMoveZ(-4, 1.0f);
  Frames(60);
  EXPECT_EQ(t->position().z, -4.0f);
  EXPECT_EQ(t->position().y, 2.0f);
  // The Flash ease with its default count is linear, so after 1 s of 2 s x has covered half of its
  // 7.5.
  EXPECT_NEAR(t->position().x, 1 + 7.5f * 0.5f, 1e-4f);
  Frames(60);
  EXPECT_EQ(t->position(), Vector3(8.5f, 2, -4));
}

TEST_F(TransformTweens, LocalTweensWorkInTheParentsSpaceAndWorldTweensInTheWorlds) {
  Transform* parent = Make("parent", {10, 0, 0});
  parent->SetLocalScale(Vector3(2));
  Transform* local = Make("local");
  local->SetParent(parent, false);
  Transform* world = Make("world");
  world->SetParent(parent, false);
  local->DOLocalMove(Vector3(1, 2, 3), 0.5f);
  // The delay lets the first move finish, so this one starts from (1, 2, 3) and leaves x and z
  // alone. It ends 1.5 s in, after 90 frames.
  local->DOLocalMoveY(-1, 1.0f).SetDelay(0.5f);
  world->DOMove(Vector3(4, 4, 4), 0.5f);
  Frames(30);
  EXPECT_EQ(local->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(glm::length(world->position() - Vector3(4, 4, 4)), 0.0f, 1e-5f);
  // World x 4 under a parent at 10 with scale 2 is (4 - 10) / 2 = -3.
  EXPECT_NEAR(world->localPosition().x, -3.0f, 1e-5f);
  Frames(60);
  EXPECT_EQ(local->localPosition(), Vector3(1, -1, 3));
}

namespace {

struct TurnCase {
  float startY, endY;
  float halfwayY;  // as eulerAngles reports it, 0..360
};

}  // namespace

// From 350 to 10 the turn is +20 and not -340, so halfway reads 0. From 200 to 30 it is -170, so
// halfway reads 115.
TEST_F(TransformTweens, RotationTurnsEachEulerAngleTheShorterWay) {
  const std::vector<TurnCase> cases = {
      {350, 10, 0},  {10, 350, 0},   {0, -90, 315}, {0, 270, 315},
      {30, 120, 75}, {200, 30, 115}, {0, 180, 90},  // a half turn either way: the positive one
  };
  for (const TurnCase& c : cases) {
    Transform* t = Make("turner");
    t->SetEulerAngles(Vector3(0, c.startY, 0));
    t->DORotate(Vector3(0, c.endY, 0), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    float y = t->eulerAngles().y;
    // Compares around the circle: a reading of 359.9999 against 0 is 0.0001 off, not 359.9999.
    EXPECT_NEAR(std::min(std::fabs(y - c.halfwayY), 360 - std::fabs(y - c.halfwayY)), 0.0f, 1e-3f)
        << c.startY << " -> " << c.endY;
    Frames(30);
    Transform* expected = Make("expected");
    expected->SetEulerAngles(Vector3(0, c.endY, 0));
    EXPECT_EQ(t->rotation(), expected->rotation()) << c.startY << " -> " << c.endY;
  }
}

TEST_F(TransformTweens, RelativeRotationTurnsTheWholeWay) {
  Transform* t = Make();
  // The shorter way to 360 would be no turn at all, so a relative rotation must keep the full
  // angle: a quarter of the time gives 90.
  t->DOLocalRotate(Vector3(0, 360, 0), 1.0f).SetRelative().SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(t->localEulerAngles().y, 90.0f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(t->localEulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTweens, ScaleOvershootsWithOutBackAndEndsExactly) {
  Transform* hammer = Make("hammer");
  hammer->DOScale(Vector3(1.3f, 1.3f, 0.9f), 0.2f).SetEase(Ease::OutBack);
  float peak = 0;
  // 12 frames are the whole 0.2 s. The peak is taken frame by frame because the overshoot is gone
  // by the end.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    peak = std::max(peak, hammer->localScale().x);
  }
  EXPECT_GT(peak, 1.3f);
  EXPECT_EQ(hammer->localScale(), Vector3(1.3f, 1.3f, 0.9f));
  hammer->DOScale(0.0f, 0.25f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_EQ(hammer->localScale(), Vector3(0));
}

namespace {

// The bell's shake: the rotation of every frame of a 2 s shake of strength 10.
std::vector<Quaternion> RecordShake(World& world, Transform* bell, uint32_t seed, bool fadeOut = true) {
  // Seed and start rotation are both reset on each call, so two recordings differ only by the
  // arguments passed.
  Random::InitState(seed);
  bell->SetLocalEulerAngles(Vector3(0, 30, 0));
  bell->DOShakeRotation(2.0f, 10, 10, 90, fadeOut);
  std::vector<Quaternion> frames;
  for (int i = 0; i < 120; ++i) {
    world.Frame(1.0 / 60.0);
    frames.push_back(bell->localRotation());
  }
  return frames;
}

}  // namespace

TEST_F(TransformTweens, RotationShakeIsReproducibleBoundedFadesAndEndsOnTheStart) {
  Transform* bell = Make("bell");
  std::vector<Quaternion> a = RecordShake(world, bell, 7);
  // The start rotation is set back as it was read (the transform renormalises what it is given).
  Transform* reference = Make("reference");
  reference->SetLocalEulerAngles(Vector3(0, 30, 0));
  const Quaternion start = reference->localRotation();
  reference->SetLocalRotation(start);
  EXPECT_EQ(bell->localRotation(), reference->localRotation());
  EXPECT_FALSE(DOTween::IsTweening(bell));
  std::vector<Quaternion> b = RecordShake(world, bell, 7);
  std::vector<Quaternion> c = RecordShake(world, bell, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);

  float early = 0, late = 0, largest = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    float angle = Rotation::Angle(start, a[i]);
    largest = std::max(largest, angle);
    // Compares the largest swing in the first half second with that in the last.
    if (i < 30) early = std::max(early, angle);
    if (i >= 90) late = std::max(late, angle);
  }
  EXPECT_GT(early, 5.0f);
  // All three axes can be at full strength at once, which bounds the angle by 10 * sqrt(3), about
  // 17.3 degrees.
  EXPECT_LT(largest, 10.0f * std::sqrt(3.0f) + 0.01f);  // strength per axis
  EXPECT_LT(late, early * 0.5f);

  // The same seed as the first recording, so only the missing fade can make the late swings
  // larger.
  std::vector<Quaternion> steady = RecordShake(world, bell, 7, false);
  float steadyLate = 0;
  for (size_t i = 90; i < 110; ++i) steadyLate = std::max(steadyLate, Rotation::Angle(start, steady[i]));
  EXPECT_GT(steadyLate, late);
}

TEST_F(TransformTweens, PositionShakeStaysWithinItsStrengthAndReturns) {
  Transform* node = Make("camera", {0, 5, -10});
  node->DOShakePosition(0.5f, Vector3(0.7f, 0.7f, 0), 20);
  float farthest = 0;
  bool movedInZ = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    Vector3 offset = node->localPosition() - Vector3(0, 5, -10);
    farthest = std::max(farthest, glm::length(offset));
    // Remembers a move in z on any frame. With a z strength of 0 there must be none, which also
    // leaves just two axes in the bound below.
    movedInZ = movedInZ || offset.z != 0;
  }
  EXPECT_GT(farthest, 0.2f);
  EXPECT_LE(farthest, 0.7f * std::sqrt(2.0f) + 1e-4f);
  EXPECT_FALSE(movedInZ);
  EXPECT_EQ(node->localPosition(), Vector3(0, 5, -10));
}

TEST_F(TransformTweens, JumpHopsOnAParabolaWhileTheEaseDrivesTheWayAcross) {
  Transform* hero = Make("hero", {0, 1, 0});
  hero->DOJump(Vector3(10, 1, 4), 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(hero->position().x, 2.5f, 1e-4f);
  // The hop adds 4 * 2 * 0.25 * 0.75 = 1.5 to the base height of 1.
  EXPECT_NEAR(hero->position().y, 1 + 2.0f * 0.75f, 1e-4f);  // 4 h s (1 - s) at s = 1/4
  Frames(15);
  EXPECT_NEAR(hero->position().y, 3.0f, 1e-4f);  // the top
  EXPECT_NEAR(hero->position().z, 2.0f, 1e-4f);
  Frames(30);
  EXPECT_EQ(hero->position(), Vector3(10, 1, 4));
}

TEST_F(TransformTweens, JumpSeveralHopsRisingToTheEndHeightWithTheDefaultEase) {
  Transform* hero = Make("hero");
  hero->DOJump(Vector3(0, 3, 8), 1.0f, 2, 2.0f);
  Frames(60);  // OutQuad: three quarters of the way, the middle of the second hop
  float p = 0.75f;
  float s = p * 2 - 1;
  EXPECT_NEAR(hero->position().z, 8 * p, 1e-4f);
  // The climb to the end height eases out once more over p: 3 * (1 - 0.0625) = 2.8125. With s =
  // 0.5 the hop adds its full height of 1, so y is 3.8125.
  EXPECT_NEAR(hero->position().y, 3 * (1 - (1 - p) * (1 - p)) + 4 * s * (1 - s), 1e-4f);
  Frames(60);
  EXPECT_EQ(hero->position(), Vector3(0, 3, 8));
}
