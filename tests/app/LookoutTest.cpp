// What the autopilot sees of the track: the things it watches follow their colliders through moves,
// colour changes, switching off and on, destroys and a new scene.
#include "app/autopilot/Lookout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/ColorPoint.h"
#include "game/level/Enemy.h"

using namespace engine;

namespace {

GameObject* Place(const std::string& tag, float x, float z, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(tag, parent);
  go->tag = tag;
  go->transform()->SetPosition(Vector3(x, 0, z));
  go->AddComponent<BoxCollider>();
  return go;
}

// A new collider is taken in at the lookout's next whole look, which comes every 20th call.
void LookAgainAndAgain(Lookout& lookout) {
  for (int i = 0; i < 20; ++i) lookout.Observe();
}

TEST(Lookout, SeesTheTrackThingsInOrderAndSkipsTheRest) {
  World world;
  Place("Diamond", 0, 20);
  Place("Untagged", 0, 12);
  Place("Obstacles", 2, 10);
  Place("Lava", -2, 40);
  Lookout lookout;
  lookout.Observe();
  const std::vector<Thing> ahead = lookout.Between(0, 30);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0].kind, ThingKind::Hazard);
  EXPECT_FLOAT_EQ(ahead[0].minX, 1.5f);
  EXPECT_FLOAT_EQ(ahead[0].maxZ, 10.5f);
  EXPECT_EQ(ahead[1].kind, ThingKind::Diamond);
  ASSERT_EQ(lookout.Between(35, 45).size(), 1u);
  EXPECT_EQ(lookout.Between(35, 45)[0].kind, ThingKind::Lava);
}

// A thing that moves is known by the whole stretch it has shown, however it was moved; one that
// stands still keeps its box.
TEST(Lookout, AMovedThingIsKnownByItsWholeSweep) {
  struct Case {
    const char* how;
    std::function<void(GameObject* hazard, GameObject* holder)> move;
  };
  const std::vector<Case> cases = {
      {"moved itself", [](GameObject* h, GameObject*) { h->transform()->SetPosition(Vector3(4, 0, 10)); }},
      {"moved with its parent", [](GameObject*, GameObject* holder) { holder->transform()->SetPosition(Vector3(4, 0, 0)); }},
      {"put under another parent",
       [](GameObject* h, GameObject*) {
         GameObject* other = GameObject::Create("other");
         other->transform()->SetPosition(Vector3(4, 0, 0));
         h->transform()->SetParent(other->transform(), false);
         h->transform()->SetLocalPosition(Vector3(0, 0, 10));
       }},
  };
  for (const Case& c : cases) {
    World world;
    GameObject* holder = GameObject::Create("holder");
    GameObject* hazard = Place("Obstacles", 0, 10, holder->transform());
    Place("Diamond", -3, 10);
    Lookout lookout;
    lookout.Observe();
    lookout.Observe();  // a look with nothing moved changes nothing
    c.move(hazard, holder);
    lookout.Observe();
    const std::vector<Thing> ahead = lookout.Between(0, 30);
    ASSERT_EQ(ahead.size(), 2u) << c.how;
    const Thing& seen = ahead[0].kind == ThingKind::Hazard ? ahead[0] : ahead[1];
    const Thing& still = ahead[0].kind == ThingKind::Hazard ? ahead[1] : ahead[0];
    EXPECT_FLOAT_EQ(seen.minX, -0.5f) << c.how;
    EXPECT_FLOAT_EQ(seen.maxX, 4.5f) << c.how;
    EXPECT_FLOAT_EQ(still.minX, -3.5f) << c.how;
    EXPECT_FLOAT_EQ(still.maxX, -2.5f) << c.how;
  }
}

TEST(Lookout, ReadsTheColourAPartnerOrGateHasNow) {
  World world;
  GameObject* partnerObject = Place("Enemy", 0, 10);
  auto* partner = partnerObject->AddComponent<Enemy>();
  GameObject* gateObject = Place("ColorPoint", 0, 20);
  auto* gate = gateObject->AddComponent<ColorPoint>();
  gate->myColor = "Yellow";
  Lookout lookout;
  lookout.Observe();
  std::vector<Thing> ahead = lookout.Between(0, 30);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0].color, "");  // no colour set yet
  EXPECT_EQ(ahead[1].color, "Yellow");
  partner->myColorName = "Green";
  gate->myColor = "Pink";
  lookout.Observe();
  ahead = lookout.Between(0, 30);
  EXPECT_EQ(ahead[0].color, "Green");
  EXPECT_EQ(ahead[1].color, "Pink");
}

// Switched off, a thing drops out at once and its sweep is forgotten; switched on again it comes back
// at the next whole look with the box it has then. Destroyed things and a new scene leave nothing.
TEST(Lookout, FollowsSwitchingOffAndOnDestroysAndANewScene) {
  World world;
  GameObject* hazard = Place("Obstacles", 0, 10);
  GameObject* brick = Place("brick", 0, 12);
  Lookout lookout;
  lookout.Observe();
  hazard->transform()->SetPosition(Vector3(3, 0, 10));
  lookout.Observe();
  ASSERT_EQ(lookout.Between(0, 30).size(), 2u);

  hazard->SetActive(false);
  lookout.Observe();
  ASSERT_EQ(lookout.Between(0, 30).size(), 1u);
  EXPECT_EQ(lookout.Between(0, 30)[0].kind, ThingKind::Brick);

  hazard->SetActive(true);
  LookAgainAndAgain(lookout);
  std::vector<Thing> ahead = lookout.Between(0, 30);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0].kind, ThingKind::Hazard);
  EXPECT_FLOAT_EQ(ahead[0].minX, 2.5f);  // the earlier sweep from x = 0 is gone

  hazard->GetComponent<BoxCollider>()->SetEnabled(false);
  lookout.Observe();
  EXPECT_EQ(lookout.Between(0, 30).size(), 1u);

  world.DestroyImmediate(brick);
  lookout.Observe();
  EXPECT_TRUE(lookout.Between(0, 30).empty());

  hazard->GetComponent<BoxCollider>()->SetEnabled(true);
  LookAgainAndAgain(lookout);
  EXPECT_EQ(lookout.Between(0, 30).size(), 1u);
  lookout.Forget();
  EXPECT_TRUE(lookout.Between(0, 30).empty());
  Place("Diamond", 0, 5);
  lookout.Observe();  // a new scene's first look takes in everything at once
  ahead = lookout.Between(0, 30);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0].kind, ThingKind::Diamond);
}

}  // namespace
