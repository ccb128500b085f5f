/*
 * Turns a tilted object for 1.5 s at several speeds and compares it with a single turn about its
 * own y axis.
 */
#include <gtest/gtest.h>

#include "LevelObjectScene.h"
#include "engine/math/Rotation.h"
#include "game/level/Rotator.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using RotatorScene = LevelObjectScene;

TEST_F(RotatorScene, TurnsSpeedTimesTimeDegreesAboutItsOwnYAxis) {
  // Tilted, so a turn about the world's y would move the object's own up axis.
  const Quaternion tilt = Rotation::Euler(90, 0, 30);
  for (float speed : {90.0f, -45.0f, 0.0f, 400.0f}) {
    SCOPED_TRACE(speed);
    world.BeginBuild();
    GameObject* go = Make("windmill", {1, 2, 3});
    go->transform()->SetRotation(tilt);
    go->AddComponent<Rotator>()->speed = speed;
    world.EndBuild();
    const Vector3 up = go->transform()->up();
    Frames(90);  // 1.5 s
    // Multiplying on the right turns in the object's tilted frame. Speed 400 gives 600 degrees,
    // past a full circle and the same rotation as 240.
    const Quaternion expected = tilt * Rotation::AngleAxis(speed * 1.5f, Vector3(0, 1, 0));
    EXPECT_LT(Rotation::Angle(go->transform()->rotation(), expected), 0.05f);
    ExpectNear(go->transform()->up(), up);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  }
}

}  // namespace
