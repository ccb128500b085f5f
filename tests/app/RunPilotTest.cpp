// The autopilot's steering: how it values a line through what lies ahead, and a whole level played
// through the real input path from the start screen to the strength tester's stop point.
#include "app/autopilot/RunPilot.h"

#include <gtest/gtest.h>

#include "app/autopilot/Autopilot.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelLoader.h"
#include "game/scenes/LevelScenes.h"
#include "game/core/GameMaster.h"
#include "game/player/PlayerManager.h"

using namespace engine;

namespace {

Thing At(ThingKind kind, float x, float z, std::string color = "", float halfWidth = 0.5f) {
  return {kind, x - halfWidth, x + halfWidth, z - 0.5f, z + 0.5f, std::move(color)};
}

// The shared starting point for the lane tests: its colour makes Pink partners the right ones and
// Green the wrong ones. Tests that need other values change a copy.
const RunPilot::Hero kHero{0, 0, 0.6f, "Pink", 0, false, 1.6f};

// Tries 61 lanes from -7.5 to 7.5. A step of 0.25 is exact in a float, so the last lane is reached
// without rounding drift. Only a strictly better worth replaces the best, so among equal lanes the
// leftmost wins.
float BestLane(const RunPilot::Hero& hero, const std::vector<Thing>& ahead) {
  float best = 0, bestWorth = -1e30f;
  for (float lane = -7.5f; lane <= 7.5f; lane += 0.25f) {
    const float worth = RunPilot::LaneWorth(lane, hero, ahead);
    if (worth > bestWorth) bestWorth = worth, best = lane;
  }
  return best;
}

TEST(RunPilotLanes, PicksTheLineAPlayerWould) {
  struct Case {
    const char* what;
    std::vector<Thing> ahead;
    float lo, hi;  // where the best lane must lie
  };
  const std::vector<Case> cases = {
      {"own colour to the right", {At(ThingKind::Partner, 4, 20, "Pink")}, 3.4f, 4.6f},
      {"wrong colour ahead, own to the left",
       {At(ThingKind::Partner, 0, 15, "Green"), At(ThingKind::Partner, -4, 15, "Pink")}, -4.6f, -3.4f},
      {"a hazard in the middle is passed on either side", {At(ThingKind::Hazard, 0, 20, "", 2)}, -7.5f, 7.5f},
      {"lava is worth less than nothing", {At(ThingKind::Lava, 0, 10, "", 3)}, -7.5f, 7.5f},
      {"a gate whose colour the next partners share",
       {At(ThingKind::Gate, -5, 10, "Green", 1), At(ThingKind::Partner, 0, 30, "Green"),
        At(ThingKind::Partner, 0, 32, "Green"), At(ThingKind::Partner, 0, 34, "Green")},
       -6.0f, -4.0f},
  };
  for (const Case& c : cases) {
    const float lane = BestLane(kHero, c.ahead);
    EXPECT_GE(lane, c.lo) << c.what;
    EXPECT_LE(lane, c.hi) << c.what;
    // The table lets hazard and lava cases end in any lane, so the real check is here: the hero's
    // whole width must clear the edge. A hazard of half width 2 puts that edge at x = 2. Taking
    // the absolute lane covers both sides only because these boxes are centred on 0.
    if (c.ahead.front().kind == ThingKind::Hazard || c.ahead.front().kind == ThingKind::Lava) {
      EXPECT_GT(std::fabs(lane), c.ahead.front().maxX + kHero.halfWidth - 1e-3f) << c.what;
    }
  }
}

TEST(RunPilotLanes, AWallIsTakenOnlyWhenThePartnersPayForIt) {
  // The wall spans x -7.5 to 7.5, the full range of lanes, so there is no way round it. Both
  // heroes see the same partner behind it and differ only in how many partners they bring.
  const std::vector<Thing> wall = {At(ThingKind::Brick, 0, 20, "", 7.5f), At(ThingKind::Partner, 0, 30, "Pink")};
  RunPilot::Hero poor = kHero, rich = kHero;
  poor.partners = 4;
  rich.partners = 20;
  // In these tests -100 is the line between a lane that is condemned and one that is merely poor.
  EXPECT_LT(RunPilot::LaneWorth(0, poor, wall), -100);
  EXPECT_GT(RunPilot::LaneWorth(0, rich, wall), -100);
}

TEST(RunPilotLanes, AHazardTooCloseToDodgeCondemnsEveryLaneThatCannotClearIt) {
  // Two units ahead the hero can move only 3.2 units sideways: lanes beyond that still meet it.
  const std::vector<Thing> ahead = {At(ThingKind::Hazard, 0, 2, "", 4)};
  // The hazard covers x -4 to 4. Lane 7.5 is clear of it, but from x = 0 the hero gets only to 3.2
  // in time and is still in front of it.
  EXPECT_LT(RunPilot::LaneWorth(7.5f, kHero, ahead), -100);
  RunPilot::Hero invulnerable = kHero;
  invulnerable.invulnerable = true;
  // Exactly 0: to an invulnerable hero the hazard is neither a cost nor a gain.
  EXPECT_EQ(RunPilot::LaneWorth(0, invulnerable, ahead), 0);
}

// Level 1 as shipped, played by the autopilot from the start screen.
TEST(AutopilotRun, PlaysLevelOneToTheStopPointGatheringPartners) {
  PlayerPrefs::Use(nullptr);
  RenderSettings::Reset();
  LogCapture log;
  World world;
  ScriptedInput& input = ScriptedInput::Install();
  LevelLoader::Result loaded = LevelLoader::LoadFile(LevelScenes::DefaultFolder() + "/1.json");
  ASSERT_TRUE(loaded.Ok());
  const LevelData level = *loaded.level;
  // The lambda holds its own copy of the level, so building the scene does not depend on the
  // loader's result.
  world.SetBuildList({{"1", [level] { LevelBuilder::Build(level); }}});
  world.LoadSceneNow(0);

  Autopilot pilot(input, Skill::Perfect, 1);
  using PCS = PlayerManager::PlayerControllerState;
  int frames = 0;
  // Gives up after 3600 frames, one minute of game time. Reaching the stop point, dying and
  // running out of time all leave the loop, and the checks below tell them apart.
  for (; frames < 60 * 60; ++frames) {
    // The pilot acts first so that its input is there for the frame that follows.
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
    PlayerManager* hero = PlayerManager::instance.get();
    // The hero is looked up anew on every frame and may not exist yet, hence the null check.
    if (hero && (hero->myPCS == PCS::Stationary || hero->myPAS == PlayerManager::PlayerAnimationState::Dead))
      break;
  }
  PlayerManager* hero = PlayerManager::instance.get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->myPCS, PCS::Stationary) << "the run did not reach the stop point";
  EXPECT_NE(hero->myPAS, PlayerManager::PlayerAnimationState::Dead);
  GameMaster* master = GameMaster::instance.get();
  ASSERT_NE(master, nullptr);
  // Level 1 lays out well over 40 partners that a careful player can have; wrong colours are rare.
  EXPECT_GE(master->partnersCount, 30);
  // Allows a few partners of the wrong colour, counted by their log lines, so small changes in
  // steering do not fail the test.
  EXPECT_LE(log.Count("notsamecolor"), 6u);
}

}  // namespace
