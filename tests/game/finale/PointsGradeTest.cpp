// The row of multiplier cubes: how many, their labels, places and colours, and which one stops the
// boss's body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/MaterialLibrary.h"
#include "game/scenes/PointsGradePrefab.h"
#include "game/core/GameMaster.h"
#include "game/finale/PointCube.h"
#include "game/finale/PointsGrade.h"

namespace {

using namespace engine;

// Drives a points grade in a bare world holding just a game master, without loading a level. Build
// saves the two upgrade levels and then creates the world; the cubes appear only after about 0.2 s
// of frames, so tests run 13 frames before touching allCubes. MultXPower sets how many cubes there
// are, five a level, and KickPower which of them stops the boss. Body makes tagged colliders that
// tests hand straight to OnTriggerEnter, so no physics contact is needed.
class Grade : public ::testing::Test {
 protected:
  // A level master and the points grade at z = 100, the upgrades as saved.
  void Build(int multXPower, int kickPower) {
    // The saved levels go in before anything is built, so the grade finds this case's values
    // whenever it reads them.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("MultXPower", multXPower);
    PlayerPrefs::SetInt("KickPower", kickPower);
    // Assigning the new world directly would construct it while the old one still existed.
    world.reset();  // one world at a time
    world = std::make_unique<World>();
    world->BeginBuild();
    GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    MaterialLibrary materials;
    // Replaced by each Build, so a grade or cube pointer taken earlier must not be used
    // afterwards.
    grade = PointsGradePrefab::Build(materials, {0, 2, 100});
    world->EndBuild();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.0 / 60.0);
  }
  Collider* Body(const std::string& tag) {
    GameObject* body = GameObject::Create("body");
    body->tag = tag;
    return body->AddComponent<BoxCollider>();
  }

  std::unique_ptr<World> world;
  PointsGrade* grade = nullptr;
};

TEST_F(Grade, TheDefaultRowHasTenHiddenCubesLabelledX1ToX28TenUnitsApart) {
  Build(2, 2);
  // At 60 frames a second 0.2 s is 12 frames: after 11 the row cannot be there yet, and after 13
  // it must be, with a frame to spare for rounding.
  Frames(11);
  EXPECT_TRUE(grade->allCubes.empty());  // built 0.2 s after the first frame
  Frames(2);
  ASSERT_EQ(grade->allCubes.size(), 10u);
  for (const auto& cube : grade->allCubes) EXPECT_FALSE(cube->gameObject()->activeSelf());
  EXPECT_FALSE(grade->wall->activeSelf());
  // The last cube stands at 100 + 9 * 10 = 190, so the wall is 5.5 units behind it.
  EXPECT_FLOAT_EQ(grade->wall->transform()->position().z, 100 + 95.5f);
  grade->ActivateCubes();
  Frames(1);
  const std::vector<std::string> labels = {"X1.0", "X1.2", "X1.4", "X1.6", "X1.8",
                                           "X2.0", "X2.2", "X2.4", "X2.6", "X2.8"};
  // Names count from 1 while the index counts from 0. Labels rise by 0.2 a cube, so k = 9 is named
  // "10" and reads 1.0 + 9 * 0.2 = 2.8.
  for (size_t k = 0; k < 10; ++k) {
    PointCube* cube = grade->allCubes[k].get();
    EXPECT_TRUE(cube->gameObject()->activeSelf());
    EXPECT_EQ(cube->gameObject()->name, std::to_string(k + 1));
    EXPECT_EQ(cube->mulX->text, labels[k]);
    const Vector3 at = cube->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, 100 + 10.0f * static_cast<float>(k));
    EXPECT_EQ(cube->transform()->parent(), grade->transform());
    // Woken only when shown, each paints the resting colour it was given.
    EXPECT_EQ(cube->mat->color(), grade->dummyColors[k % 5]);
  }
  EXPECT_TRUE(grade->wall->activeSelf());
  EXPECT_TRUE(grade->wallCover->activeSelf());
}

TEST_F(Grade, ChangeColoursCycleWithTheFirstColourTwice) {
  Build(2, 2);
  Frames(13);
  ASSERT_EQ(grade->allColors.size(), 4u);
  // The index is (k % 5) % 4: the fifth cube wraps back to colour 0 and the sixth starts the next
  // five with 0 again.
  const int expected[] = {0, 1, 2, 3, 0, 0, 1, 2, 3, 0};
  for (size_t k = 0; k < 10; ++k)
    EXPECT_EQ(grade->allCubes[k]->changeColor, grade->allColors[expected[k]]) << k;
}

TEST_F(Grade, NoMultiplierLevelBuildsNothing) {
  Build(0, 2);
  GameObject* wall = grade->wall.get();
  // Well past the 13 frames a row needs, so an empty list means none was built, not that it is
  // still to come.
  Frames(20);
  EXPECT_TRUE(grade->allCubes.empty());
  EXPECT_EQ(grade->wall.get(), wall);
  // With no cubes there is nothing to stop at, and -1 says so.
  EXPECT_EQ(grade->StopIndex(), -1);
}

TEST_F(Grade, OnlyTheBossesBodyRecoloursACubeAndTheKickLevelsCubeStopsIt) {
  Build(2, 2);
  Frames(13);
  grade->ActivateCubes();
  // Cubes wake once shown, and this frame lets them paint their resting colour before it is
  // compared.
  Frames(1);
  PointCube* first = grade->allCubes[0].get();
  Collider* player = Body("Player");
  first->OnTriggerEnter(player);
  EXPECT_EQ(first->mat->color(), first->myColor);
  Collider* boss = Body("Boss");
  first->OnTriggerEnter(boss);
  EXPECT_EQ(first->mat->color(), first->changeColor);
  EXPECT_EQ(grade->lastCubeBossHit.get(), first);
  // The first cube recolours and is remembered as the last one hit, but leaves the collider on,
  // since kick level 2 stops at index 2.
  EXPECT_TRUE(boss->enabled());
  PointCube* third = grade->allCubes[2].get();
  third->OnTriggerEnter(boss);
  EXPECT_FALSE(boss->enabled());  // X1.4, the default kick level's cube
}

// The stop is an index into allCubes, counted from 0.
struct StopCase {
  int multXPower, kickPower, stop;
};

TEST_F(Grade, TheKickLevelPicksTheStoppingCubeAndTheLastOneTakesAnyBeyond) {
  const StopCase cases[] = {{2, 2, 2},  {2, 3, 3},  {2, 0, 0},   {2, 9, 9},
                            {2, 10, 9}, {2, 40, 9}, {3, 12, 12}, {1, 7, 4}};
  // The expected index is the smaller of kickPower and 5 * multXPower - 1. Two multiplier levels
  // give 10 cubes, so kicks of 10 and 40 both stop at 9; three give 15, so a kick of 12 keeps its
  // own cube; one gives 5, so 7 becomes 4.
  for (const StopCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.multXPower) + "/" + std::to_string(c.kickPower));
    Build(c.multXPower, c.kickPower);
    Frames(13);
    ASSERT_EQ(grade->allCubes.size(), static_cast<size_t>(5 * c.multXPower));
    EXPECT_EQ(grade->StopIndex(), c.stop);
    EXPECT_EQ(grade->StopCube(), grade->allCubes[static_cast<size_t>(c.stop)].get());
  }
}

}  // namespace
