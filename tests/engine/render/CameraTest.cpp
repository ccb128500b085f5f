/*
 * Checks the camera's conversions between world, viewport, screen pixels and rays against
 * positions worked out by hand, then its matrices and the choice of the main camera. Expected
 * values rest on a left-handed world, a 1080x1920 screen and a 60 degree field of view, so the
 * view 10 units ahead is kHalf up and kHalf * kAspect to the side. Each test places its cameras
 * through MakeCamera in the fixture's own World.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Screen.h"

#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

class Cameras : public ::testing::Test {
 protected:
  // The screen size is static and outlives the test, so a resolution set in one test would
  // otherwise skew the next.
  void TearDown() override { Screen::Reset(); }
  Camera* MakeCamera(Vector3 position, Vector3 euler, const std::string& tag = "MainCamera") {
    auto* go = GameObject::Create("cam");
    go->tag = tag;
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  World world;
};

// tan(30°) × 10: the half height of the view 10 units ahead with the default 60° field of view.
const float kHalf = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
// Width over height, 0.5625: with kHalf about 5.77, the view 10 units ahead reaches about 3.25 to
// each side.
const float kAspect = 1080.0f / 1920.0f;

TEST_F(Cameras, WorldPointsMapToTheViewportAsThePhoneEngineDoes) {
  struct Case {
    const char* name;
    Vector3 cameraPosition, cameraEuler, world, viewport;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
      {"top edge", {0, 0, -10}, {0, 0, 0}, {0, kHalf, 0}, {0.5f, 1, 10}},
      {"bottom-left corner", {0, 0, -10}, {0, 0, 0}, {-kHalf * kAspect, -kHalf, 0}, {0, 0, 10}},
      {"right is +X", {0, 0, -10}, {0, 0, 0}, {kHalf * kAspect / 2, 0, 0}, {0.75f, 0.5f, 10}},
      {"twice as far, half the offset", {0, 0, -10}, {0, 0, 0}, {0, kHalf, 10}, {0.5f, 0.75f, 20}},
      // Turned right by 90°: it looks along +X, and its right is world -Z (left-handed world).
      {"yawed ahead", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
      {"yawed right", {0, 0, 0}, {0, 90, 0}, {10, 0, -kHalf * kAspect}, {1, 0.5f, 10}},
      // Looking straight down from above: world +Z is up on the screen.
      {"from above", {0, 10, 0}, {90, 0, 0}, {0, 0, kHalf}, {0.5f, 1, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.cameraPosition, c.cameraEuler);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-3f);
    // Screen points are viewport points times the pixel size, with the depth kept: {0.75, 0.5, 10}
    // becomes {810, 960, 10}. Errors grow by the same factor, hence the looser tolerance in the
    // pixel check.
    Vector3 screen(c.viewport.x * 1080, c.viewport.y * 1920, c.viewport.z);
    ExpectNear(cam->WorldToScreenPoint(c.world), screen, 2e-2f);
    ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 1e-3f);
    DestroyImmediate(cam->gameObject());
  }
}

TEST_F(Cameras, ScreenPixelsAreFractionsOfTheScreenSize) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  ExpectNear(cam->ScreenToViewportPoint({540, 480, 3}), {0.5f, 0.25f, 3});
  Screen::SetResolution(540, 960);
  // The same pixel now lies twice as far across, 540/540 and 480/960, so the size is read at the
  // call and not kept from the camera's creation.
  ExpectNear(cam->ScreenToViewportPoint({540, 480, 3}), {1, 0.5f, 3});
  ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 0}), {270, 480, 0});
}

TEST_F(Cameras, MatricesFollowTheOpenGLConventionTheRendererNeeds) {
  Camera* cam = MakeCamera({0, 2, -10}, {0, 0, 0});
  cam->nearClipPlane = 1;
  cam->farClipPlane = 101;
  // In camera space the camera looks down -Z.
  Vector4 ahead = cam->worldToCameraMatrix() * Vector4(0, 2, 0, 1);
  ExpectNear(Vector3(ahead), {0, 0, -10});
  ExpectNear(Vector3(cam->cameraToWorldMatrix() * ahead), {0, 2, 0});
  auto ndcDepth = [&](float distance) {
    Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(0, 2, -10 + distance, 1);
    return clip.z / clip.w;
  };
  // Depth runs from -1 at the near plane, 1 unit ahead, to 1 at the far plane, 101 units ahead, as
  // OpenGL clips it.
  EXPECT_NEAR(ndcDepth(1), -1, 1e-4);
  EXPECT_NEAR(ndcDepth(101), 1, 1e-4);
}

TEST_F(Cameras, RaysStartOnTheNearPlaneAndPassThroughThePixel) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  Ray centre = cam->ScreenPointToRay({540, 960, 0});
  ExpectNear(centre.origin, {0, 0, -10 + cam->nearClipPlane});
  ExpectNear(centre.direction, {0, 0, 1});
  Ray corner = cam->ScreenPointToRay({1080, 1920, 0});
  // The ray starts on the near plane, already nearClipPlane deep, and its unit direction gains
  // direction.z of depth per unit travelled. Reaching depth 10 therefore takes (10 - near) /
  // direction.z.
  Vector3 atTen = corner.GetPoint(10 / corner.direction.z - cam->nearClipPlane / corner.direction.z);
  ExpectNear(atTen, {kHalf * kAspect, kHalf, 0}, 1e-3f);
  EXPECT_NEAR(glm::length(corner.direction), 1, 1e-5);

  cam->orthographic = true;
  cam->orthographicSize = 5;
  Ray flat = cam->ScreenPointToRay({1080, 1920, 0});
  ExpectNear(flat.direction, {0, 0, 1});
  // Without perspective the rays are parallel, so the pixel shifts the origin instead of the
  // direction: 5 up and 5 * 0.5625 = 2.8125 to the side.
  ExpectNear(flat.origin, {5 * kAspect, 5, -10 + cam->nearClipPlane});
  ExpectNear(cam->WorldToViewportPoint({5 * kAspect, -5, 30}), {1, 0, 40});  // no perspective shrink
}

TEST_F(Cameras, MainIsTheFirstLiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);  // back in its creation place, ahead of the second
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  Destroy(second->gameObject());
  world.Frame(1.0 / 60.0);
  // Nothing qualifies now: the first is on an inactive object, the second is destroyed and the
  // third has another tag.
  EXPECT_EQ(Camera::main(), nullptr);
  other->depth = -1;
  first->gameObject()->SetActive(true);
  // The tag matters to main() alone: the untagged camera is listed here, while the destroyed one
  // is gone.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, first}));
}

}  // namespace
