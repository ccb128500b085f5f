#include <gtest/gtest.h>

#include "engine/core/Objects.h"

#include <memory>

#include "PhysicsScene.h"
#include "engine/render/Renderer.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

TEST(PhysicsLayers, NamesMapToTheFixedTable) {
  const std::pair<const char*, int> table[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},   {"UI", 5}, {"Ground", 8},
      {"Player", 9},  {"Enemy", 10},        {"Obstacle", 11},      {"ground", -1}, {"", -1},  {"Nope", -1},
  };
  for (auto [name, layer] : table) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LayerMask::NameToLayer(name), layer);
    if (layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
  }
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask({"Ground"}), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Player", "Nope"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask({}), 0);
}

class PhysicsQueries : public PhysicsScene {
 protected:
  // A column of colliders under a ray cast straight down from (0, 5, 0).
  void SetUp() override {
    Box("ground", {0, 0, 0}, {10, 1, 10})->layer = LayerMask::NameToLayer("Ground");           // top at 0.5
    Box("crate", {0, 2, 0});                                                                   // top at 2.5
    Box("ghost", {0, 3, 0}, Vector3(0.5f))->layer = LayerMask::NameToLayer("Ignore Raycast");  // top at 3.25
    Trigger("mist", {0, 4, 0});                                                                // top at 4.5
  }
  const Vector3 origin{0, 5, 0};
  const Vector3 down{0, -1, 0};
};

struct RayCase {
  const char* what;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  const char* hit;  // null for no hit
  float height;
};

TEST_F(PhysicsQueries, ARayHitsTheClosestColliderOfTheAskedLayers) {
  const int ground = LayerMask::GetMask({"Ground"});
  const RayCase cases[] = {
      {"ground layer only", ground, QueryTriggerInteraction::UseGlobal, 10, "ground", 0.5f},
      {"default layers hit the trigger first", Physics::DefaultRaycastLayers,
       QueryTriggerInteraction::UseGlobal, 10, "mist", 4.5f},
      {"ignoring triggers, Ignore Raycast skipped", Physics::DefaultRaycastLayers,
       QueryTriggerInteraction::Ignore, 10, "crate", 2.5f},
      {"all layers, no triggers", Physics::AllLayers, QueryTriggerInteraction::Ignore, 10, "ghost", 3.25f},
      {"a layer nothing is on", LayerMask::GetMask({"Enemy"}), QueryTriggerInteraction::Collide, 10, nullptr,
       0},
      {"too short to reach the ground", ground, QueryTriggerInteraction::UseGlobal, 4, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = Physics::Raycast(origin, down, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Physics::Raycast(origin, down, c.maxDistance, c.mask, c.triggers), found);
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->name(), c.hit);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    EXPECT_NEAR(hit.point.y, c.height, 1e-3);
    EXPECT_NEAR(hit.distance, 5 - c.height, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  }
}

TEST_F(PhysicsQueries, TriggersCanBeLeftOutEverywhereAtOnce) {
  RaycastHit hit;
  Physics::queriesHitTriggers = false;
  const bool found = Physics::Raycast(origin, down, hit);
  Physics::queriesHitTriggers = true;
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->name(), "crate");
}

TEST_F(PhysicsQueries, RaysSeeThisFramesMovesAndSkipSwitchedOffColliders) {
  GameObject* lift = Box("lift", {20, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, down, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3);
  lift->transform()->SetPosition({20, 1, 0});  // no step in between
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, down, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3);
  lift->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({20, 5, 0}, down, 10));
}

// A query brings in line only the colliders on its own layers. A move left behind by a narrower
// query is still seen by the next one that asks for its layer, also once the collider changed
// layer in between.
TEST_F(PhysicsQueries, AMoveLeftBehindByANarrowerQueryIsSeenLater) {
  struct Case {
    const char* what;
    const char* layerAfter;  // the collider's layer when asked again; null keeps "Player"
    const char* askedLayer;
  };
  const Case cases[] = {
      {"asked for its own layer", nullptr, "Player"},
      {"moved to the asked layer without a move", "Enemy", "Enemy"},
  };
  float x = 60;
  for (const Case& c : cases) {
    x += 10;
    GameObject* runner = Box("runner", {x, 0, 0});
    runner->layer = LayerMask::NameToLayer("Player");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 5, 0}, down, hit)) << c.what;  // everything in line
    runner->transform()->SetPosition({x, 2, 0});
    // Asked for other layers only: the runner stays where it was for the query world.
    EXPECT_FALSE(Physics::Raycast({x, 5, 0}, down, hit, 10, LayerMask::GetMask({"Ground"}))) << c.what;
    EXPECT_FALSE(Physics::Raycast({x, 5, 0}, down, hit, 10, LayerMask::GetMask({"Ground"}))) << c.what;
    if (c.layerAfter) runner->layer = LayerMask::NameToLayer(c.layerAfter);
    ASSERT_TRUE(Physics::Raycast({x, 5, 0}, down, hit, 10, LayerMask::GetMask({c.askedLayer}))) << c.what;
    EXPECT_EQ(hit.collider->gameObject(), runner) << c.what;
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3) << c.what;
    // In line again, and the next move is seen too.
    runner->transform()->SetPosition({x, 3, 0});
    ASSERT_TRUE(Physics::Raycast({x, 5, 0}, down, hit)) << c.what;
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3) << c.what;
    DestroyImmediate(runner);
  }
}

// Colliders note their transforms' moves in slots that close up as colliders leave: the last one
// takes the leaver's slot. Whether it moved before it took the slot (not yet seen by any query)
// or after, the next ray finds it where it is, and the ones that stayed are still found.
TEST_F(PhysicsQueries, AMoveIsSeenWhicheverSlotItsColliderEndsUpIn) {
  struct Case {
    const char* what;
    bool moveBeforeTheLeave;
    bool moveAfterTheLeave;
  };
  const Case cases[] = {
      {"moved, then another left", true, false},
      {"another left, then moved", false, true},
      {"moved on both sides of the leave", true, true},
  };
  float x = 30;
  for (const Case& c : cases) {
    x += 10;
    GameObject* leaver = Box("leaver", {x, 0, 0});
    GameObject* stayer = Box("stayer", {x + 3, 0, 0});
    GameObject* last = Box("last", {x + 6, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x + 6, 5, 0}, down, hit)) << c.what;  // every slot synced
    float height = 0;
    if (c.moveBeforeTheLeave) last->transform()->SetPosition({x + 6, height += 1, 0});
    DestroyImmediate(leaver);
    if (c.moveAfterTheLeave) last->transform()->SetPosition({x + 6, height += 1, 0});
    ASSERT_TRUE(Physics::Raycast({x + 6, 5, 0}, down, hit)) << c.what;
    EXPECT_EQ(hit.collider->gameObject(), last) << c.what;
    EXPECT_NEAR(hit.point.y, height + 0.5f, 1e-3) << c.what;
    last->transform()->SetPosition({x + 6, height + 2, 0});  // and its watch goes on in its new slot
    ASSERT_TRUE(Physics::Raycast({x + 6, 5, 0}, down, hit)) << c.what;
    EXPECT_NEAR(hit.point.y, height + 2.5f, 1e-3) << c.what;
    ASSERT_TRUE(Physics::Raycast({x + 3, 5, 0}, down, hit)) << c.what;
    EXPECT_EQ(hit.collider->gameObject(), stayer) << c.what;
    EXPECT_FALSE(Physics::Raycast({x, 5, 0}, down, 10)) << c.what << ": the leaver is gone";
    DestroyImmediate(stayer);
    DestroyImmediate(last);
    Step();
  }
}

// A long stretch of ground in one box, turned and not: a short probe anywhere along it finds the
// surface where it is, and one just past its end or its edge finds nothing. (Bullet's convex ray test
// loses its footing far from a long box's middle.)
TEST_F(PhysicsQueries, AShortProbeFindsTheTopOfAVeryLongBoxAnywhereAlongIt) {
  for (float turn : {0.0f, 30.0f}) {
    SCOPED_TRACE(turn);
    GameObject* road = Box("road", {300, -20.5f, 400}, {15, 1, 630});
    road->transform()->SetEulerAngles({0, turn, 0});
    const Vector3 along = road->transform()->forward(), side = road->transform()->right();
    const Vector3 middle(300, -19.0f, 400);
    for (float z : {-314.0f, -200.0f, 0.0f, 150.0f, 314.0f})
      for (float x : {-7.4f, 0.0f, 7.4f}) {
        SCOPED_TRACE(testing::Message() << "at " << z << " along, " << x << " aside");
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(middle + along * z + side * x, down, hit, 1.6f));
        EXPECT_NEAR(hit.point.y, -20.0f, 1e-3);
        EXPECT_NEAR(hit.distance, 1.0f, 1e-3);
        EXPECT_NEAR(hit.normal.y, 1, 1e-3);
      }
    for (const Vector3& off : {along * 315.3f, along * -315.3f, side * 7.8f, side * -7.8f})
      EXPECT_FALSE(Physics::Raycast(middle + off, down, 1.6f)) << off.x << " " << off.z;
    DestroyImmediate(road);
  }
}

// A ray that starts inside a box does not hit it (it hits what lies beyond), and a sideways ray hits
// the face it meets with that face's normal.
TEST_F(PhysicsQueries, RaysStartingInsideABoxPassOutAndSideRaysMeetTheNearFace) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, down, hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "ground");
  ASSERT_TRUE(Physics::Raycast({-5, 2.2f, 0.3f}, {1, 0, 0}, hit, 10, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "crate");
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3);
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchedCollidersInCreationOrder) {
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 3, 0}, 1.2f)),
            (std::vector<std::string>{"crate", "ghost", "mist"}));
  EXPECT_EQ(
      names(Physics::OverlapSphere({0, 3, 0}, 1.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
      (std::vector<std::string>{"crate", "ghost"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 6, LayerMask::GetMask({"Ground"}))),
            std::vector<std::string>{"ground"});
  EXPECT_TRUE(Physics::OverlapSphere({0, 20, 0}, 1).empty());
}

struct BoundsCase {
  const char* what;
  std::function<Collider*(GameObject*)> make;
  Vector3 position, scale, eulerAngles;
  Vector3 center, size;
};

using PhysicsBounds = PhysicsScene;

TEST_F(PhysicsBounds, BoundsFollowCentreScaleAndRotation) {
  auto mesh = std::make_shared<Mesh>();
  mesh->boundsMin = {-1, 0, -1};
  mesh->boundsMax = {1, 4, 1};
  const BoundsCase cases[] = {
      {"box with centre, scaled",
       [](GameObject* g) {
         auto* b = g->AddComponent<BoxCollider>();
         b->SetSize({1, 2, 1});
         b->SetCenter({0, 1, 0});
         return b;
       },
       {5, 0, 0},
       {2, 1, 1},
       {0, 0, 0},
       {5, 1, 0},
       {2, 2, 1}},
      {"box turned a quarter about Y",
       [](GameObject* g) {
         auto* b = g->AddComponent<BoxCollider>();
         b->SetSize({1, 1, 3});
         return b;
       },
       {0, 0, 0},
       {1, 1, 1},
       {0, 90, 0},
       {0, 0, 0},
       {3, 1, 1}},
      {"sphere takes the largest scale",
       [](GameObject* g) { return g->AddComponent<SphereCollider>(); },
       {0, 0, 0},
       {1, 3, 2},
       {0, 0, 0},
       {0, 0, 0},
       {3, 3, 3}},
      {"capsule along Z",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->SetHeight(3);
         c->SetDirection(2);
         return c;
       },
       {0, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       {0, 0, 0},
       {1, 1, 3}},
      {"capsule along X, stretched along it",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->SetHeight(3);
         c->SetDirection(0);
         return c;
       },
       {0, 0, 0},
       {2, 1, 1},
       {0, 0, 0},
       {0, 0, 0},
       {6, 1, 1}},
      {"mesh collider takes the renderer's mesh box",
       [&](GameObject* g) {
         g->AddComponent<Renderer>()->mesh = mesh;
         return g->AddComponent<MeshCollider>();
       },
       {0, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       {0, 2, 0},
       {2, 4, 2}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create(c.what);
    go->transform()->SetPosition(c.position);
    go->transform()->SetLocalScale(c.scale);
    go->transform()->SetEulerAngles(c.eulerAngles);
    Bounds b = c.make(go)->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.center[axis], c.center[axis], 1e-4);
      EXPECT_NEAR(b.size()[axis], c.size[axis], 1e-4);
    }
  }
}

}  // namespace
}  // namespace physics_test
