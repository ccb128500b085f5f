// Whole level scenes built from level data and played headless under scripted input, frame by frame
// at 1/60 s: the hero is started through the HUD's own tap-to-start button, steered by a drag, and
// meets the level's objects through the real physics and contact handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelLoader.h"
#include "game/scenes/LevelScenes.h"
#include "game/art/MaterialLibrary.h"
#include "game/scenes/WaterPrefab.h"
#include "game/core/Finish.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/level/Bricks.h"
#include "game/level/ColorPoint.h"
#include "game/level/D_Button.h"
#include "game/level/Diamond.h"
#include "game/level/Enemy.h"
#include "game/level/Obstacle_D.h"
#include "game/level/TrapControl.h"
#include "game/level/WaterHandler.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/SimpleMovement.h"
#include "game/ui/HammerSkin.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/LevelDataBuilder.h"
#include "tests/support/TestAccess.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

using PCS = PlayerManager::PlayerControllerState;
using PAS = PlayerManager::PlayerAnimationState;

constexpr double kFrame = 1.0 / 60.0;

// A flat track `length` long with a strength tester at `finaleZ` and nothing on it.
LevelData Straight(float length = 200, float finaleZ = 180) {
  return level_data::Flat("inline.json", 1, length, finaleZ);
}

using level_data::Put;

class LevelPlay : public WorldFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    RenderSettings::Reset();
    input = &ScriptedInput::Install();
  }

  // The level as scene "1" of a build list of its own, built and through its first frames (the
  // references the hero's contact handling takes 0.2 s in).
  void Load(const LevelData& level) {
    world.SetBuildList({{"1", [level] { LevelBuilder::Build(level); }}});
    world.LoadSceneNow(0);
    Frames(15);
  }

  bool RunToZ(float z, int limit = 2400) {
    return RunUntil([&] { return Hero()->transform()->position().z >= z; }, limit);
  }

  // The run starts as a player starts it: a tap on the HUD's start screen.
  void TapToStart() {
    GameObject* start = FindGameObject("TapToStart");
    ASSERT_NE(start, nullptr);
    Button* button = start->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    input->Tap(button->ScreenCenter());
    Frames(2);
    ASSERT_EQ(Hero()->myPCS, PCS::Movement);
  }

  PlayerManager* Hero() const { return PlayerManager::instance.get(); }
  GameMaster* Master() const { return GameMaster::instance.get(); }
  float HeroX() const { return Hero()->transform()->position().x; }
  float HeroZ() const { return Hero()->transform()->position().z; }

  LogCapture log;
  ScriptedInput* input = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The level file the game ships with.

TEST(LevelFiles, LevelOneLoadsAndPassesEveryDesignRule) {
  const std::string path = LevelScenes::DefaultFolder() + "/1.json";
  LevelLoader::Result loaded = LevelLoader::LoadFile(path);
  ASSERT_TRUE(loaded.Ok()) << (loaded.problems.empty() ? "" : loaded.problems.front().ToString());
  std::vector<LevelProblem> problems = LevelChecker::Check(*loaded.level);
  for (const LevelProblem& p : problems) ADD_FAILURE() << p.ToString();
  const LevelData& level = *loaded.level;
  ASSERT_TRUE(level.finale);
  EXPECT_EQ(level.finale->kind, FinaleKind::Tester);
  // About twenty seconds at the run's 30 units per second.
  EXPECT_NEAR(level.finale->z / 30.0f, 20.0f, 2.0f);
  bool pink = false, other = false, raise = false, lower = false, slideAside = false;
  for (const PartnerData& p : level.partners) (p.color == HammerColor::PINK ? pink : other) = true;
  for (const CamTriggerData& c : level.camTriggers) (c.raise ? raise : lower) = true;
  for (const ObstacleData& o : level.obstacles) slideAside |= o.mode == ObstacleMode::Slide && o.x != 0;
  EXPECT_TRUE(pink && other && raise && lower && slideAside);
  EXPECT_FALSE(level.colorGates.empty());
  EXPECT_FALSE(level.diamonds.empty());
}

// ---------------------------------------------------------------------------------------------
// Level one from the menu's build list, played straight down the middle to the strength tester.

TEST_F(LevelPlay, LevelOnePlaysFromTheMenuToTheStrengthTester) {
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(0);
  // The menu's loading bar, fade and short delay, then the level's first frames.
  ASSERT_TRUE(RunUntil([&] { return world.activeSceneName() == "1"; }, 180));
  Frames(15);
  ASSERT_NE(Hero(), nullptr);
  ASSERT_NE(Master(), nullptr);
  const float start = HeroZ();
  EXPECT_FLOAT_EQ(start, LevelBuilder::HeroStartZ);
  Frames(30);
  EXPECT_FLOAT_EQ(HeroZ(), start);  // it stands until the first tap

  TapToStart();
  float z0 = HeroZ();
  Frames(30);
  EXPECT_NEAR(HeroZ() - z0, 15.0f, 0.6f);  // 30 units per second

  HammerSkin* hand = Hero()->HammerHand.get();
  ASSERT_NE(hand, nullptr);
  const float handScale = hand->transform()->localScale().x;
  CameraFollow* camera = CameraFollow::instance.get();
  ASSERT_NE(camera, nullptr);

  // Ten pink partners down the middle, the hero's own colour.
  ASSERT_TRUE(RunToZ(42));
  EXPECT_EQ(Master()->partnersCount, 10);
  EXPECT_GT(hand->transform()->localScale().x, handScale);
  EXPECT_FALSE(log.Contains("notsamecolor"));
  const float ratioEarly = camera->ratio;
  EXPECT_GT(ratioEarly, 0.0f);

  // Five diamonds, then one yellow partner in the way.
  ASSERT_TRUE(RunToZ(72));
  EXPECT_EQ(Master()->diamondsCount, 5);
  EXPECT_EQ(Master()->partnersCount, 9);
  EXPECT_EQ(log.Count("notsamecolor"), 1u);

  // The green gate recolours the hero; green partners now count.
  ASSERT_TRUE(RunToZ(96));
  EXPECT_EQ(Hero()->myColorName, "Green");
  MaterialLibrary materials;
  EXPECT_EQ(Hero()->myColor, materials.Body(HammerColor::BLUE)->color());
  ASSERT_TRUE(RunToZ(102));
  EXPECT_EQ(Master()->partnersCount, 11);

  // The camera keeps behind and above the hero, and the progress grows.
  const Vector3 behind = Hero()->transform()->position() - camera->transform()->position();
  EXPECT_GT(behind.z, 8.0f);
  EXPECT_LT(behind.y, -8.0f);
  EXPECT_GT(camera->ratio, ratioEarly);

  // The stop point in front of the tester: the hero stands, shows the hand hammer and, after the
  // camera's one-second pause, is ready to smash.
  ASSERT_TRUE(RunUntil([&] { return Hero()->myPCS == PCS::Stationary; }, 1500));
  EXPECT_NEAR(HeroZ(), Finish::instance->firstEndPoint->transform()->position().z, 1.5f);
  EXPECT_NE(Hero()->myPAS, PAS::Dead);
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  EXPECT_FALSE(Hero()->HammerBack->gameObject()->activeSelf());
  PlayerController* controller = PlayerController::instance.get();
  EXPECT_FALSE(controller->readyToSmash());
  Frames(55);
  EXPECT_FALSE(controller->readyToSmash());
  Frames(10);
  EXPECT_TRUE(controller->readyToSmash());
  EXPECT_GT(camera->ratio, 0.9f);
  for (const LogLine& line : log.lines())
    if (line.level != LogLevel::Info) ADD_FAILURE() << line.text;
}

// ---------------------------------------------------------------------------------------------
// Steering.

TEST_F(LevelPlay, DragSteersTheHeroWithinTheTrack) {
  Load(Straight(400, 380));
  TapToStart();
  float widest = 0;
  auto drag = [&](float step, int frames) {
    input->Press(540, 960);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      input->MoveTo(input->position() + Vector2(step, 0));
      Frames(1);
      widest = std::max(widest, std::abs(HeroX()));
    }
    input->Release();
    Frames(1);
  };
  drag(12, 10);  // a small drag moves a little
  const float nudged = HeroX();
  EXPECT_GT(nudged, 1.0f);
  EXPECT_LT(nudged, 7.5f);
  drag(40, 40);  // far right: held at the edge
  EXPECT_FLOAT_EQ(HeroX(), 7.5f);
  drag(-40, 60);  // and across to the other edge
  EXPECT_FLOAT_EQ(HeroX(), -7.5f);
  EXPECT_LE(widest, 7.5f);
  EXPECT_EQ(Hero()->myPCS, PCS::Movement);
}

// ---------------------------------------------------------------------------------------------
// What each kind of object is made of.

class LevelObjects : public LevelPlay {
 protected:
  // One object of every kind, none of them in the hero's way.
  static LevelData EveryKind() {
    LevelData level = Straight(300, 280);
    Put(level.partners, -5, 20).color = HammerColor::YELLOW;
    Put(level.diamonds, -5, 30).y = 1;
    Put(level.colorGates, -5, 40).color = HammerColor::BLUE;
    Put(level.obstacles, 5, 50).mode = ObstacleMode::Slide;
    Put(level.obstacles, -5, 60).mode = ObstacleMode::Spin;
    ButtonGateData& gate = Put(level.buttonGates, 0, 80);
    gate.buttonX = 5;
    gate.buttonZ = 70;
    Put(level.swingLeaves, -4, 95).width = 6;
    BrickWallData& wall = Put(level.brickWalls, -4, 110);
    wall.rows = 2;
    wall.columns = 3;
    Put(level.traps, 5, 120).speed = 2.5f;
    RotatorData& rotator = Put(level.rotators, -5, 130);
    rotator.speed = 90;
    rotator.prop = RotatorProp::Windmill;
    rotator.width = 4;
    LavaData& lava = Put(level.lavas, 5, 140);
    lava.length = 10;
    lava.width = 4;
    Put(level.camTriggers, 0, 150).raise = true;
    Put(level.camTriggers, 0, 160).raise = false;
    WaterData& water = Put(level.waters, 0, 170);
    water.length = 30;
    water.side = WaterSide::Right;
    Put(level.bobs, 14, 180).prop = BobProp::Boat;
    Put(level.scenery, -12, 190).prop = SceneryProp::Palm;
    return level;
  }

  static Collider* TriggerTagged(const std::string& tag) {
    for (Collider* c : FindObjectsOfType<Collider>())
      if (c->gameObject()->tag == tag) return c;
    return nullptr;
  }
};

TEST_F(LevelObjects, EveryKindCarriesItsTagTriggerAndComponent) {
  Load(EveryKind());
  struct Case {
    const char* tag;
    std::function<bool(GameObject*)> wired;  // the component the hero's handling reads there
  };
  const std::vector<Case> cases = {
      {"Enemy", [](GameObject* go) { return go->GetComponent<Enemy>() != nullptr; }},
      {"Diamond", [](GameObject* go) { return go->GetComponent<Diamond>() != nullptr; }},
      {"ColorPoint", [](GameObject* go) { return go->GetComponent<ColorPoint>() != nullptr; }},
      {"Button", [](GameObject* go) { return go->GetComponent<D_Button>() != nullptr; }},
      {"brick", [](GameObject* go) { return go->GetComponent<Bricks>() != nullptr; }},
      {"Obstacles", [](GameObject*) { return true; }},
      {"Lava", [](GameObject*) { return true; }},
      {"Cam", [](GameObject*) { return true; }},
      {"StopPoint", [](GameObject*) { return true; }},
      {"Finish", [](GameObject* go) { return go->GetComponent<Finish>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Collider* collider = TriggerTagged(c.tag);
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_TRUE(c.wired(collider->gameObject()));
  }
  // Every hurting part: the slide's block, the spin's bar, both gate leaves, the swinging leaf,
  // the trap's spikes and the windmill's four sails.
  int hurting = 0;
  for (Collider* c : FindObjectsOfType<Collider>())
    if (c->gameObject()->tag == "Obstacles") {
      ++hurting;
      EXPECT_TRUE(c->isTrigger()) << c->gameObject()->name;
    }
  EXPECT_EQ(hurting, 2 + 2 + 1 + 1 + 4);

  std::vector<std::string> cams;
  for (Collider* c : FindObjectsOfType<Collider>())
    if (c->gameObject()->tag == "Cam") cams.push_back(c->gameObject()->name);
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0], "Cube_1");
  EXPECT_NE(cams[1], "Cube_1");
}

TEST_F(LevelObjects, PartnersCarryTheSkinModelsAndTheHeroesColours) {
  Load(EveryKind());
  MaterialLibrary materials;
  Enemy* partner = FindObjectOfType<Enemy>();
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->m_Color, HammerColor::YELLOW);
  EXPECT_EQ(partner->myColorName, "Yellow");
  ASSERT_EQ(partner->m_Hammers.size(), 8u);
  ASSERT_EQ(partner->m_Meshs.size(), 8u);
  int shown = 0;
  for (auto& hammer : partner->m_Hammers) shown += hammer && hammer->activeSelf() ? 1 : 0;  // unbuilt: unseen
  EXPECT_EQ(shown, 1);
  // The hero compares colour values: each partner colour material has the hero's body colour.
  const std::vector<std::pair<HammerColor, const std::vector<std::shared_ptr<Material>>*>> lists = {
      {HammerColor::PINK, &partner->m_MaterialsPink},
      {HammerColor::BLUE, &partner->m_MaterialsGreen},
      {HammerColor::YELLOW, &partner->m_MaterialsYellow}};
  for (auto [color, list] : lists) {
    ASSERT_EQ(list->size(), 8u);
    for (auto& m : *list) EXPECT_EQ(m->color(), materials.Body(color)->color()) << m->name;
  }
  EXPECT_EQ(partner->myColor, materials.Body(HammerColor::YELLOW)->color());
  EXPECT_EQ(Master()->partners.size(), 1u);
}

TEST_F(LevelObjects, SceneSetValuesOfTheLevelComponentsAreFilled) {
  LevelData level = EveryKind();
  level.tuning.toObtainPowerUp = 17;
  level.tuning.speedRate = 1.25f;
  level.tuning.shouldHelp = true;
  Load(level);

  GameMaster* master = Master();
  ASSERT_GE(master->skyboxs.size(), 4u);
  EXPECT_EQ(master->fogColors.size(), master->skyboxs.size());
  EXPECT_EQ(master->waterTextures.size(), master->skyboxs.size());
  EXPECT_TRUE(master->skybox_MultColor && master->waterTex);
  EXPECT_EQ(master->toObtainPowerUp, 17);
  EXPECT_FLOAT_EQ(master->m_SpeedRateByLevel, 1.25f);
  EXPECT_EQ(master->finish.get(), Finish::instance.get());
  EXPECT_EQ(master->playerManager.get(), Hero());
  EXPECT_EQ(RenderSettings::skybox, master->skyboxs[0]);  // level 1 takes the first theme
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_TRUE(InGame::instance->shouldHelp);

  // The camera rig: on the hero, looking down at it, its camera the main one.
  CameraFollow* camera = CameraFollow::instance.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->target.get(), Hero()->gameObject());
  EXPECT_EQ(camera->offset, Vector3(0, -11, 13));
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject()->tag, "MainCamera");
  ASSERT_TRUE(camera->cameraShake);
  EXPECT_EQ(camera->cameraShake->gameObject(), Camera::main()->gameObject());
  EXPECT_FALSE(camera->cameraShake->enabled());
  EXPECT_TRUE(camera->m_WindFX && camera->endObj && camera->stationaryObj);
  EXPECT_EQ(Hero()->GetSpeedEffect(), camera->m_WindFX.get());
  const Vector3 view = Camera::main()->WorldToViewportPoint(Hero()->transform()->position());
  EXPECT_NEAR(view.x, 0.5f, 0.01f);
  EXPECT_NEAR(view.y, 0.5f, 0.01f);

  // The finish: both end points, the last one ahead; the stop point where the tester starts.
  Finish* finish = Finish::instance.get();
  ASSERT_TRUE(finish->firstEndPoint && finish->lastEndPoint);
  EXPECT_FLOAT_EQ(finish->firstEndPoint->transform()->position().z, 280);
  EXPECT_GT(finish->lastEndPoint->transform()->position().z, 280);
  GameObject* stop = FindWithTag("StopPoint");
  ASSERT_NE(stop, nullptr);
  EXPECT_FLOAT_EQ(stop->transform()->position().z, 280);

  // The gate's button opens that gate; the cap is the button's child 1.
  D_Button* button = FindObjectOfType<D_Button>();
  ASSERT_TRUE(button && button->obstacle_d);
  EXPECT_EQ(button->transform()->GetChild(1)->gameObject()->name, "Cap");
  std::vector<Obstacle_D*> gates = FindObjectsOfType<Obstacle_D>();
  ASSERT_EQ(gates.size(), 2u);
  for (Obstacle_D* gate : gates) {
    if (gate->otherCollider) {
      EXPECT_TRUE(gate->ob1);
      continue;
    }
    EXPECT_EQ(gate, button->obstacle_d.get());
    ASSERT_TRUE(gate->oc1 && gate->oc2);
    EXPECT_EQ(gate->oc1->gameObject(), gate->ob1->gameObject());
    EXPECT_EQ(gate->oc2->gameObject(), gate->ob2->gameObject());
  }

  // The wall's bricks: each its own kinematic body with a solid box, all listed.
  Bricks* wall = FindObjectOfType<Bricks>();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->brickss.size(), 3u + 4u);  // a course of 3, then 2 and two halves
  for (auto& brick : wall->brickss) {
    ASSERT_TRUE(brick);
    EXPECT_TRUE(brick->isKinematic());
    Collider* box = brick->gameObject()->GetComponent<Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
  }

  // The water takes the theme's texture from the level master.
  WaterHandler* water = FindObjectOfType<WaterHandler>();
  ASSERT_TRUE(water && water->water);
  EXPECT_EQ(water->water->material()->mainTexture(), master->waterTextures[0]);
  EXPECT_EQ(master->waterHandler.size(), 1u);
}

TEST_F(LevelObjects, ObjectsStandOnTheTrackSurfaceOfTheirZ) {
  LevelData level = Straight(300, 280);
  level.track.segments = {{SegmentKind::Flat, 0, 100, 0, 0, 0},
                          {SegmentKind::Ramp, 100, 140, 0, 4, 1},
                          {SegmentKind::Flat, 140, 300, 4, 4, 2}};
  Put(level.partners, 0, 120).color = HammerColor::PINK;  // half way up the ramp
  Put(level.diamonds, 3, 200).y = 1.5f;
  LevelBuilder::Build(level);  // straight into the world, outside a scene load
  Frames(15);
  EXPECT_EQ(CameraFollow::instance->offset, Vector3(0, -11, 13));  // woken with the hero in place
  Enemy* partner = FindObjectOfType<Enemy>();
  ExpectNear(partner->transform()->position(), {0, 2, 120});
  Diamond* gem = FindObjectOfType<Diamond>();
  ExpectNear(gem->transform()->position(), {3, 5.5f, 200});

  // The ground the hero's probe finds is the surface itself, on the flat, up the ramp and above.
  const int ground = LayerMask::GetMask({"Ground"});
  for (float z : {-10.0f, 50.0f, 110.0f, 130.0f, 250.0f}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, z}, {0, -1, 0}, hit, 20.0f, ground)) << z;
    EXPECT_NEAR(hit.point.y, level.track.HeightAt(z), 0.02f) << z;
  }
}

// ---------------------------------------------------------------------------------------------
// The objects at work under the running hero.

// The hero's model keeps to the ground on its own probe (1 unit above its feet, 1.5 long): along a
// track as long as the longest level's, where one long ground box read the surface up to a unit off
// and the model sank through the track for good, and across a gap, where it wades through the water
// and climbs back out on the far side.
TEST_F(LevelPlay, TheHerosModelKeepsToTheGroundOfALongTrackAndWadesAcrossAGap) {
  LevelData level = Straight(1150, 1120);
  level.track.segments = {{SegmentKind::Flat, 0, 700, 0, 0, 0},
                          {SegmentKind::Gap, 700, 720, 0, 0, 1},
                          {SegmentKind::Flat, 720, 1150, 0, 0, 2}};
  Load(level);

  const int ground = LayerMask::GetMask({"Ground"});
  for (float z = -15; z < 1150; z += 5)
    for (float x : {-7.0f, -4.5f, 0.0f, 4.5f}) {
      if (level.track.IsGapAt(z)) continue;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({x, 5, z}, {0, -1, 0}, hit, 10.0f, ground)) << x << ", " << z;
      EXPECT_NEAR(hit.point.y, 0.0f, 0.01f) << x << ", " << z;
      EXPECT_TRUE(Physics::Raycast({x, 1, z}, {0, -1, 0}, 1.5f)) << x << ", " << z;
    }

  const Vector3 start = Hero()->transform()->position();
  Hero()->transform()->SetPosition({-4.5f, start.y, start.z});  // down a side lane
  TapToStart();
  Transform* model = Hero()->simpleMovement->transform();
  float lowestOverGap = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const float z = HeroZ(), y = model->position().y;
        if (level.track.IsGapAt(z)) {
          lowestOverGap = std::min(lowestOverGap, y);
        } else if (z > 760 || (z > 10 && z < 700)) {  // once settled on the ground, away from the gap
          EXPECT_NEAR(y, 0.0f, 0.05f) << "at z " << z;
        }
        return z >= 1100 || HasFailure();
      },
      3000));
  EXPECT_LT(lowestOverGap, -0.1f);                       // it stepped down into the water
  EXPECT_GE(lowestOverGap, WaterPrefab::Level - 0.05f);  // and no deeper than its surface
}

// The hero may run right on the track's edge (its x is held to ±7.5) and lean as it steers there:
// its model still finds ground under it, over a ramp up and down too, rather than sinking away.
TEST_F(LevelPlay, AHeroOnTheVeryEdgeOfTheTrackKeepsItsModelOnTheGround) {
  LevelData level = Straight(400, 380);
  level.track.segments = {{SegmentKind::Flat, 0, 100, 0, 0, 0},
                          {SegmentKind::Ramp, 100, 125, 0, 2, 1},
                          {SegmentKind::Flat, 125, 400, 2, 2, 2}};
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    Load(level);
    TapToStart();
    Transform* model = Hero()->simpleMovement->transform();
    ASSERT_TRUE(RunUntil(
        [&] {
          Transform* hero = Hero()->transform();
          // Pinned on the edge and turned outwards, as a finger dragging that way leaves it.
          hero->SetPositionAndRotation({side * 7.5f, hero->position().y, hero->position().z},
                                       Rotation::Euler(0, side * 21.6f, 0));
          const float z = HeroZ();
          if (z > 20 && z < 95) {
            EXPECT_NEAR(model->position().y, 0.0f, 0.05f) << "at z " << z;
          } else if (z > 150) {
            EXPECT_NEAR(model->position().y, 2.0f, 0.05f) << "at z " << z;
          }
          return z >= 300 || HasFailure();
        },
        1200));
  }
}

TEST_F(LevelPlay, OwnColourPartnersGrowTheHeroAndOthersShrinkIt) {
  LevelData level = Straight();
  for (float z : {20.0f, 23.0f, 26.0f}) Put(level.partners, 0, z).color = HammerColor::PINK;
  Put(level.partners, 0, 35).color = HammerColor::BLUE;
  Load(level);
  TapToStart();
  HammerSkin* hand = Hero()->HammerHand.get();
  ASSERT_TRUE(RunToZ(30));
  EXPECT_EQ(Master()->partnersCount, 3);
  EXPECT_FLOAT_EQ(hand->transform()->localScale().x, 1.375f);
  EXPECT_FLOAT_EQ(CameraFollow::instance->zoomOutY, 2.75f);
  ASSERT_TRUE(RunToZ(40));
  EXPECT_EQ(Master()->partnersCount, 2);
  EXPECT_FLOAT_EQ(hand->transform()->localScale().x, 1.25f);
  EXPECT_TRUE(log.Contains("notsamecolor"));
  for (Enemy* e : FindObjectsOfType<Enemy>()) ADD_FAILURE() << e->gameObject()->name << " still stands";
}

TEST_F(LevelPlay, HazardsInTheWayEndTheRun) {
  struct Case {
    const char* what;
    std::function<void(LevelData&)> place;
  };
  const std::vector<Case> cases = {
      {"spinning bar", [](LevelData& l) { Put(l.obstacles, 0, 40).mode = ObstacleMode::Spin; }},
      {"closed gate",
       [](LevelData& l) {
         ButtonGateData& g = Put(l.buttonGates, 0, 40);
         g.buttonX = 6;  // the hero runs past its button
         g.buttonZ = 30;
       }},
      {"swinging leaf", [](LevelData& l) { Put(l.swingLeaves, 3.75f, 40); }},
      {"rotating cross",
       [](LevelData& l) {
         RotatorData& r = Put(l.rotators, 0, 40);
         r.prop = RotatorProp::Cross;
         r.speed = 60;
       }},
      {"small brick wall", [](LevelData& l) { Put(l.brickWalls, 0, 40).columns = 10; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World scene;  // a fresh level each time
    ScriptedInput* own = &ScriptedInput::Install();
    LevelData level = Straight();
    c.place(level);
    scene.SetBuildList({{"1", [level] { LevelBuilder::Build(level); }}});
    scene.LoadSceneNow(0);
    for (int i = 0; i < 15; ++i) scene.Frame(kFrame);
    Button* start = FindGameObject("TapToStart")->GetComponent<Button>();
    own->Tap(start->ScreenCenter());
    for (int i = 0; i < 150 && Hero()->myPAS != PAS::Dead; ++i) scene.Frame(kFrame);
    EXPECT_EQ(Hero()->myPAS, PAS::Dead);
    EXPECT_EQ(Hero()->myPCS, PCS::None);
    EXPECT_LT(HeroZ(), 41.0f);
  }
}

TEST_F(LevelPlay, PressingTheButtonOpensItsGate) {
  LevelData level = Straight();
  ButtonGateData& gate = Put(level.buttonGates, 0, 60);
  gate.buttonX = 0;
  gate.buttonZ = 30;
  Load(level);
  TapToStart();
  ASSERT_TRUE(RunToZ(35));
  D_Button* button = FindObjectOfType<D_Button>();
  Renderer* cap = button->transform()->GetChild(1)->GetComponent<Renderer>();
  EXPECT_EQ(cap->material()->color(), Color(1, 0, 0, 1));
  Obstacle_D* doors = button->obstacle_d.get();
  EXPECT_FALSE(doors->oc1->enabled());
  EXPECT_FALSE(doors->oc2->enabled());
  ASSERT_TRUE(RunToZ(70));
  EXPECT_NE(Hero()->myPAS, PAS::Dead);
}

TEST_F(LevelPlay, TenPartnersBreakABrickWallAndItsBricksFall) {
  LevelData level = Straight();
  for (int i = 0; i < 10; ++i)
    Put(level.partners, 0, 15.0f + 2.0f * static_cast<float>(i)).color = HammerColor::PINK;
  BrickWallData& wall = Put(level.brickWalls, 0, 60);
  wall.rows = 3;
  wall.columns = 10;
  Load(level);
  Bricks* bricks = FindObjectOfType<Bricks>();
  std::vector<Vector3> before;
  for (auto& b : bricks->brickss) before.push_back(b->transform()->position());
  TapToStart();
  ASSERT_TRUE(RunToZ(70));
  EXPECT_NE(Hero()->myPAS, PAS::Dead);
  EXPECT_EQ(Master()->partnersCount, 0);
  EXPECT_FALSE(bricks->GetComponent<Collider>()->enabled());
  Frames(60);
  // The solid hero shoves the bricks in its path out of the way; the others settle where they stood.
  int shoved = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_FALSE(bricks->brickss[i]->isKinematic());
    const float moved = glm::distance(bricks->brickss[i]->transform()->position(), before[i]);
    if (std::abs(before[i].x) < 1.0f) shoved += moved > 0.3f ? 1 : 0;
    if (std::abs(before[i].x) > 3.0f) {
      EXPECT_LT(moved, 0.3f) << i;
    }
    EXPECT_GT(bricks->brickss[i]->transform()->position().y, -0.5f);  // the track holds them
  }
  EXPECT_GE(shoved, 3);
}

TEST_F(LevelPlay, LavaSlowsTheHeroAndCostsPartners) {
  LevelData level = Straight();
  for (int i = 0; i < 5; ++i)
    Put(level.partners, 0, 15.0f + 2.0f * static_cast<float>(i)).color = HammerColor::PINK;
  LavaData& lava = Put(level.lavas, 0, 40);
  lava.length = 20;
  lava.width = 15;
  Load(level);
  TapToStart();
  ASSERT_TRUE(RunToZ(45));
  EXPECT_FLOAT_EQ(Master()->m_SpeedBonus, 0.5f);
  const float z = HeroZ();
  Frames(30);
  EXPECT_NEAR(HeroZ() - z, 7.5f, 0.6f);  // half speed
  ASSERT_TRUE(RunToZ(65));
  EXPECT_FLOAT_EQ(Master()->m_SpeedBonus, 1.0f);
  EXPECT_LT(Master()->partnersCount, 5);
}

TEST_F(LevelPlay, CamTriggersRaiseAndLowerTheCamera) {
  LevelData level = Straight();
  Put(level.camTriggers, 0, 20).raise = true;
  Put(level.camTriggers, 0, 80).raise = false;
  Load(level);
  TapToStart();
  CameraFollow* camera = CameraFollow::instance.get();
  ASSERT_TRUE(RunToZ(60));
  EXPECT_FLOAT_EQ(TestAccess::bonusY(*camera), 10.0f);
  ASSERT_TRUE(RunToZ(120));
  EXPECT_FLOAT_EQ(TestAccess::bonusY(*camera), 0.0f);
}

TEST_F(LevelPlay, DiamondsAreCountedAndVanish) {
  LevelData level = Straight();
  for (float z : {20.0f, 25.0f, 30.0f}) Put(level.diamonds, 0, z);
  Put(level.diamonds, 5, 35);  // out of reach
  Load(level);
  TapToStart();
  ASSERT_TRUE(RunToZ(45));
  Frames(12);
  EXPECT_EQ(Master()->diamondsCount, 3);
  EXPECT_EQ(FindObjectsOfType<Diamond>().size(), 1u);
}

TEST_F(LevelPlay, TrapSpeedDrivesItsAnimator) {
  LevelData level = Straight();
  Put(level.traps, 0, 100).speed = 2.0f;
  Load(level);
  TrapControl* trap = FindObjectOfType<TrapControl>();
  ASSERT_TRUE(trap && trap->m_Animator);
  EXPECT_FLOAT_EQ(trap->m_Animator->GetFloat("Speed"), 2.0f);
  // The spikes come up and go down again within one loop (0.8 s at speed 2).
  Transform* spikes = trap->transform()->Find("Spikes");
  ASSERT_NE(spikes, nullptr);
  float low = 10, high = -10;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    low = std::min(low, spikes->localPosition().y);
    high = std::max(high, spikes->localPosition().y);
  }
  EXPECT_NEAR(high, 0.0f, 1e-3f);
  EXPECT_LT(low, -0.9f);
}

// ---------------------------------------------------------------------------------------------
// The scene list from a folder of level files.

class SceneList : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("bellstrike-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  static std::string SmallLevel() {
    return R"({ "track": { "length": 100 }, "tuning": { "toObtainPowerUp": 5 },
               "objects": [ { "kind": "partner", "x": 0, "z": 20, "color": "Pink" } ],
               "finale": { "kind": "tester", "z": 90 } })";
  }

  std::filesystem::path folder;
};

TEST_F(SceneList, MenuFirstThenTheLevelsInNumberOrder) {
  Write("2.json", SmallLevel());
  Write("10.json", SmallLevel());
  Write("1.json", SmallLevel());
  Write("notes.txt", "not a level");
  Write("02.json", SmallLevel());  // not a level file name
  std::vector<SceneEntry> scenes = LevelScenes::BuildList(folder.string());
  std::vector<std::string> names;
  for (const SceneEntry& s : scenes) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Menu", "1", "2", "10"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no 3.json"));

  // The menu makes the services and, once its loading animation is over, goes on to level 1.
  world.SetBuildList(scenes);
  world.LoadSceneNow(0);
  EXPECT_EQ(world.activeSceneName(), "Menu");
  Frames(140);
  EXPECT_EQ(world.activeSceneName(), "1");
  EXPECT_EQ(FindObjectsOfType<GameMaster>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Enemy>().size(), 1u);
}

TEST_F(SceneList, TheShippedLevelsStartWithLevelOne) {
  std::vector<SceneEntry> scenes = LevelScenes::BuildList();
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].name, "Menu");
  EXPECT_EQ(scenes[1].name, "1");
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SceneList, BrokenLevelsAreRefusedWithTheirProblemsAndNeverBuilt) {
  Write("1.json", SmallLevel());
  Write("2.json", R"({ "track": { "length": 100 }, "tuning": { "toObtainPowerUp": 5 },
                       "objects": [ { "kind": "partner", "x": 0, "z": 20, "color": "Red" } ],
                       "finale": { "kind": "tester", "z": 90 } })");
  Write("3.json", R"({ "track": { "length": 100 }, "tuning": { "toObtainPowerUp": 5 }, "objects": [] })");
  Write("4.json", "{ \"track\": ");
  std::vector<LevelScenes::Level> levels = LevelScenes::LoadAll(folder.string());
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_TRUE(levels[0].Playable());
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_FALSE(levels[i].Playable()) << levels[i].file;
    EXPECT_FALSE(levels[i].problems.empty()) << levels[i].file;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "2.json: /objects/0/color"));  // the loader's place
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no finale"));                 // the checker's rule

  world.SetBuildList(LevelScenes::BuildList(levels));
  for (const char* name : {"2", "3", "4"}) {
    SCOPED_TRACE(name);
    log.Clear();
    SceneManager::LoadScene(name);
    Frames(2);
    EXPECT_EQ(world.activeSceneName(), name);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level " + std::string(name) + " ("));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(name) + ".json: "));
    EXPECT_EQ(FindObjectOfType<GameMaster>(), nullptr);
    EXPECT_EQ(FindObjectOfType<PlayerManager>(), nullptr);
  }
  SceneManager::LoadScene("1");
  Frames(2);
  EXPECT_NE(FindObjectOfType<GameMaster>(), nullptr);
}

}  // namespace
