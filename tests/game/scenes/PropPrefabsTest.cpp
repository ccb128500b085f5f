// The props the level prefabs model themselves (the trap, the turning props, what floats on the
// water, the scenery and the land): well-formed meshes, standing where the level places them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/art/MaterialLibrary.h"
#include "game/scenes/RotatorPrefab.h"
#include "game/scenes/SceneryPrefab.h"
#include "game/scenes/TrapPrefab.h"
#include "game/scenes/WaterPrefab.h"
#include "game/level/Rotator.h"
#include "tests/game/art/MeshChecks.h"

using namespace engine;

namespace {

class PropPrefabs : public ::testing::Test {
 protected:
  World world;
  MaterialLibrary library;
};

RotatorData Turning(RotatorProp prop, float width) {
  RotatorData r;
  r.prop = prop;
  r.width = width;
  r.speed = 45;
  return r;
}

TEST_F(PropPrefabs, EveryPropIsWellFormedAndStandsOnItsPlace) {
  // The prop's lowest point from where it is placed: props stand on it, floating ones sit in it.
  struct Case {
    std::string name;
    std::function<GameObject*()> build;
    float lowest = 0, lowestUpTo = 0.25f;
    bool flat = false;
  };
  auto rotator = [&](RotatorProp prop) {
    return [&, prop] { return RotatorPrefab::Build(library, Turning(prop, 6), {0, 0, 0}); };
  };
  std::vector<Case> cases = {
      {"Trap",
       [&] {
         return TrapPrefab::Build(library, TrapData{}, {0, 0, 0});
       },
       TrapPrefab::Hidden, TrapPrefab::Hidden},
      {"Rotator", rotator(RotatorProp::Bar)},
      {"Rotator", rotator(RotatorProp::Cross)},
      {"Rotator", rotator(RotatorProp::Windmill)},
      {"Fields", [&] { return SceneryPrefab::Fields(LevelTheme::Desert, 0, 200); }, SceneryPrefab::FieldLevel,
       SceneryPrefab::FieldLevel, true},
  };
  for (BobProp bob : {BobProp::Buoy, BobProp::Boat, BobProp::Duck, BobProp::Log})
    cases.push_back({"", [&, bob] { return WaterPrefab::Bob(library, bob, {0, 0, 0}); }, -0.6f, -0.05f});
  for (size_t i = 0; i < SceneryPropNames.size(); ++i)
    cases.push_back({"", [&, i] {
                       return SceneryPrefab::Build(library, static_cast<SceneryProp>(i), {0, 0, 0});
                     }});
  for (const Case& c : cases) {
    GameObject* root = c.build();
    SCOPED_TRACE(root->name);
    if (!c.name.empty()) {
      EXPECT_EQ(root->name, c.name);
    }
    EXPECT_GT(ExpectTreeWellFormed(root), 0);
    Vector3 lo, hi;
    WorldBounds(root, lo, hi);
    EXPECT_GE(lo.y, c.lowest - 1e-3f);
    EXPECT_LE(lo.y, c.lowestUpTo + 1e-3f);
    if (!c.flat) {
      EXPECT_GT(hi.y, lo.y + 0.3f);
    }
  }
}

TEST_F(PropPrefabs, SceneryPropsAreNamedByTheirKind) {
  for (size_t i = 0; i < SceneryPropNames.size(); ++i) {
    GameObject* prop = SceneryPrefab::Build(library, static_cast<SceneryProp>(i), {0, 0, 0});
    std::string expected(SceneryPropNames[i]);
    expected[0] = static_cast<char>(expected[0] - 'a' + 'A');
    EXPECT_EQ(prop->name, expected);
  }
}

TEST_F(PropPrefabs, AWindmillTurnsItsSailsFacingTheHero) {
  GameObject* mill = RotatorPrefab::Build(library, Turning(RotatorProp::Windmill, 6), {0, 0, 50});
  Rotator* rotor = mill->GetComponentInChildren<Rotator>();
  ASSERT_NE(rotor, nullptr);
  // The rotor's own up axis points along the track, so its sails turn in the plane across it.
  const Vector3 axis = rotor->transform()->up();
  EXPECT_NEAR(std::abs(axis.z), 1.0f, 1e-4f);
  // The lowest sail tip clears the ground by the set clearance.
  Vector3 lo, hi;
  WorldBounds(rotor->gameObject(), lo, hi);
  EXPECT_NEAR(lo.y, RotatorPrefab::SailClearance, 0.05f);
  EXPECT_NEAR(hi.x - lo.x, 6.0f, 0.05f);
}

}  // namespace
