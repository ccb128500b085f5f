/*
 * Builds a ViewVolume from a camera at z = -10 looking along +Z and tests spheres against it, once
 * in perspective and once orthographic. Sees must drop spheres outside the planes and also those
 * too small on screen, which depends on the pixel height the fixture sets. The last test checks
 * the depth and pixel measures directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewVolume.h"

using namespace engine;

namespace {

class ViewVolumes : public ::testing::Test {
 protected:
  // 540x960 gives the 9:16 shape and the 960 pixel height that the expected values below are
  // worked out from.
  void SetUp() override { Screen::SetResolution(540, 960); }
  void TearDown() override { Screen::Reset(); }
  Camera* MakeCamera(bool orthographic) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -10});  // looking along +Z
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 5;
    return camera;
  }
  World world;
};

TEST_F(ViewVolumes, KeepWhatIsOnScreenAndDropWhatIsBehindBesideTooFarOrTooSmall) {
  struct Case {
    const char* name;
    Vector3 center;
    float radius;
    bool perspective, orthographic;
  };
  // At 10 units ahead the view reaches about 5.8 up and 3.2 to the side (60 degrees, 9:16).
  const Case cases[] = {
      {"ahead", {0, 0, 0}, 1, true, true},
      {"in the corner", {3, 5.6f, 0}, 0.5f, true, false},
      {"beyond the side, poking in", {3.9f, 0, 0}, 1.2f, true, true},
      {"beyond the side", {6, 0, 0}, 1, false, false},
      {"above the top", {0, 9, 0}, 1, false, false},
      {"behind", {0, 0, -20}, 1, false, false},
      {"straddling the near plane", {0, 0, -10}, 0.5f, true, true},
      {"past the far plane", {0, 0, 1200}, 10, false, false},
      {"a speck far away", {0, 0, 400}, 0.05f, false, true},
  };
  // The orthographic box reaches 5 up and 5 * 540/960 = 2.8 to the side at every depth. The corner
  // sphere's lowest point, 5.6 - 0.5 = 5.1, is outside it, while the one poking in starts at 3.9 -
  // 1.2 = 2.7. The speck, 410 units ahead, spans about 0.2 pixels in perspective but 9.6 in the
  // box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewVolume perspective = ViewVolume::Of(*MakeCamera(false));
    EXPECT_EQ(perspective.Sees(c.center, c.radius), c.perspective);
    const ViewVolume box = ViewVolume::Of(*MakeCamera(true));
    EXPECT_EQ(box.Sees(c.center, c.radius), c.orthographic);
  }
}

TEST_F(ViewVolumes, MeasureDepthAndPixelsAcross) {
  const ViewVolume v = ViewVolume::Of(*MakeCamera(false));
  EXPECT_NEAR(v.Depth({0, 0, 0}), 10, 1e-4);
  // Depth is measured along the view direction alone: 5 + 10 = 15, whatever the offset sideways or
  // up.
  EXPECT_NEAR(v.Depth({3, 2, 5}), 15, 1e-4);
  // The screen's half height at depth d is d tan 30°: a sphere of that radius spans all 960 pixels.
  const float half = 10 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(v.Pixels(10, half), 960, 0.01);
  // Twice as deep, the view is twice as tall, so the same sphere covers half the pixels.
  EXPECT_NEAR(v.Pixels(20, half), 480, 0.01);
}

}  // namespace
