#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "game/core/Finish.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraShake.h"
#include "tests/support/TestAccess.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// A hero at the origin, the end point 100 units ahead, and the camera 10 behind and 8 above.
class FollowCamera : public WorldFixture {
 protected:
  void SetUp() override {
    CameraFollow::instance = nullptr;
    Finish::instance = nullptr;
    world.BeginBuild();
    hero = GameObject::Create("hero");
    auto* finish = GameObject::Create("finish")->AddComponent<Finish>();
    auto* end = GameObject::Create("end", finish->transform());
    end->transform()->SetPosition({0, 0, 100});
    finish->lastEndPoint = end;
    auto* rig = GameObject::Create("camera rig");
    rig->transform()->SetPosition({0, 8, -10});
    camera = rig->AddComponent<CameraFollow>();
    camera->target = hero;
    auto* node = GameObject::Create("camera", rig->transform());
    shake = node->AddComponent<CameraShake>();
    shake->SetEnabled(false);
    camera->cameraShake = shake;
    world.EndBuild();
    Frames(1);
  }
  GameObject* hero = nullptr;
  CameraFollow* camera = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(FollowCamera, SitsHigherAndFurtherBackAsTheHammerGrows) {
  camera->UpdateCameraY({1.5f, 1.5f, 1.5f});
  Frames(600);
  Vector3 p = camera->transform()->position();
  EXPECT_NEAR(p.y, 8 + 3, 1e-3f);
  EXPECT_NEAR(p.z, -10 - 3, 1e-3f);
  // It looks at the hero.
  Vector3 toHero = glm::normalize(hero->transform()->position() - p);
  EXPECT_GT(glm::dot(camera->transform()->forward(), toHero), 0.999f);
}

TEST_F(FollowCamera, ProgressRatioRunsFromZeroToOneAndBelowZeroBehindTheStart) {
  EXPECT_NEAR(camera->ratio, 0.0f, 1e-6f);
  hero->transform()->SetPosition({0, 0, 50});
  Frames(1);
  EXPECT_NEAR(camera->ratio, 0.5f, 1e-5f);
  hero->transform()->SetPosition({0, 0, 100});
  Frames(1);
  EXPECT_NEAR(camera->ratio, 1.0f, 1e-5f);
  hero->transform()->SetPosition({0, 0, -20});
  Frames(1);
  EXPECT_LT(camera->ratio, 0.0f);
}

TEST_F(FollowCamera, RaiseAndDeepTweenTheBonusOverOneSecond) {
  camera->RaiseCamera();
  Frames(30);
  EXPECT_NEAR(TestAccess::bonusY(*camera), 5.0f, 1e-3f);  // in-out-cubic is half way at half time
  Frames(30);
  EXPECT_FLOAT_EQ(TestAccess::bonusY(*camera), 10.0f);
  Frames(600);
  EXPECT_NEAR(camera->transform()->position().x, 10.0f, 1e-3f);  // the bonus shifts x as well
  camera->DeepCamera();
  Frames(60);
  EXPECT_FLOAT_EQ(TestAccess::bonusY(*camera), 0.0f);
}

TEST_F(FollowCamera, StopPointPausesOnceAndEndPointSpeedsUp) {
  camera->ToStationaryPoint();
  EXPECT_TRUE(camera->StopFollowing);
  EXPECT_TRUE(DOTween::IsTweening(camera->transform()));
  camera->ToStationaryPoint();  // a second stop point starts no second pause
  EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
  Frames(61);
  EXPECT_FALSE(DOTween::IsTweening(camera->transform()));
  camera->ToEndPoint();
  EXPECT_FLOAT_EQ(TestAccess::speed(*camera), 75.0f);
}

TEST_F(FollowCamera, EndPointWithoutAStopPointOnlySpeedsUp) {
  auto* endObj = GameObject::Create("endObj");
  endObj->transform()->SetEulerAngles({20, 0, 0});
  camera->endObj = endObj->transform();
  camera->ToEndPoint();
  EXPECT_FALSE(DOTween::IsTweening(camera->transform()));
  EXPECT_FLOAT_EQ(TestAccess::speed(*camera), 75.0f);
}

TEST_F(FollowCamera, OverlappingShakesEndWhenTheFirstSequenceEnds) {
  Vector3 rest = shake->transform()->localPosition();
  camera->StartCoroutine("CameraShake");
  Frames(1);
  EXPECT_TRUE(shake->enabled());
  EXPECT_NE(shake->transform()->localPosition(), rest);
  Frames(5);  // 0.1 s later a second shake
  camera->StartCoroutine("CameraShake");
  Frames(6);  // 0.2 s after the first: its sequence switches the shake off
  EXPECT_FALSE(shake->enabled());
  Frames(7);
  EXPECT_FALSE(shake->enabled());
  EXPECT_EQ(shake->transform()->localPosition(), rest);
}

// A boss fight lost standing still brings dozens of hits, each a shake: the camera must rest where it
// was framed after every one, not wander by a jolt each time.
TEST_F(FollowCamera, ManyShakesLeaveTheCameraWhereItRested) {
  const Vector3 rest = shake->transform()->localPosition();
  for (int hit = 0; hit < 40; ++hit) {
    camera->StartCoroutine("CameraShake");
    Frames(hit % 3 == 0 ? 6 : 20);  // some shakes start while the last one runs
  }
  Frames(30);
  EXPECT_FALSE(shake->enabled());
  EXPECT_EQ(shake->transform()->localPosition(), rest);
}

}  // namespace
