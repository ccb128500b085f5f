/*
 * Turns one level's data into game objects by handing each entry to a prefab builder, all inside a
 * single BeginBuild/EndBuild pair on the current world. The helpers share one MaterialLibrary and
 * read the level without changing it. Objects on the track get their height from the track profile
 * through PlaceOf, while water, floating props and scenery use fixed levels. Placements are built
 * as given; the design rules over them live in LevelChecker.
 */
#include "game/levelfile/LevelBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/scenes/BossArenaPrefab.h"
#include "game/scenes/BrickWallPrefab.h"
#include "game/scenes/CameraRigPrefab.h"
#include "game/scenes/HazardPrefabs.h"
#include "game/scenes/HeroPrefab.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/LevelMasterPrefab.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/MeshCache.h"
#include "game/scenes/PartnerPrefab.h"
#include "game/scenes/PickupPrefabs.h"
#include "game/scenes/RotatorPrefab.h"
#include "game/scenes/SceneryPrefab.h"
#include "game/scenes/ServicesPrefab.h"
#include "game/scenes/StrengthTesterPrefab.h"
#include "game/scenes/TrackPrefab.h"
#include "game/scenes/TrapPrefab.h"
#include "game/scenes/WaterPrefab.h"

using namespace engine;

namespace {

// Everything listed in the level data, each at its place.
void BuildObjects(const LevelData& level, const MaterialLibrary& m) {
  auto at = [&](const Placement& p) { return LevelBuilder::PlaceOf(level, p); };
  for (const PartnerData& p : level.partners) PartnerPrefab::Build(m, p.color, at(p));
  for (const DiamondData& d : level.diamonds) PickupPrefabs::Diamond(m, at(d));
  for (const ColorGateData& g : level.colorGates) PickupPrefabs::ColorGate(m, g, at(g));
  for (const ObstacleData& o : level.obstacles) HazardPrefabs::Obstacle(m, o, at(o));
  for (const ButtonGateData& g : level.buttonGates) {
    // Copying the gate keeps its remaining placement fields. The button's own z must be set before
    // at() runs, because the ground height is sampled there: a gate up on a ramp can have its
    // button on the flat before it.
    Placement button = g;
    button.x = g.buttonX;
    button.y = 0;  // the button lies on the ground whatever height the gate is given
    button.z = g.buttonZ;
    HazardPrefabs::ButtonGate(m, g, at(g), at(button));
  }
  for (const SwingLeafData& s : level.swingLeaves) HazardPrefabs::SwingLeaf(m, s, at(s));
  for (const BrickWallData& w : level.brickWalls) BrickWallPrefab::Build(m, w, at(w));
  for (const TrapData& t : level.traps) TrapPrefab::Build(m, t, at(t));
  for (const RotatorData& r : level.rotators) RotatorPrefab::Build(m, r, at(r));
  for (const LavaData& l : level.lavas) HazardPrefabs::Lava(m, l, at(l));
  for (const CamTriggerData& c : level.camTriggers) {
    // A camera trigger has no x of its own, so it is centred on the track; only its z and height
    // matter.
    Placement across = c;
    across.x = 0;
    TrackPrefab::CamTrigger(c.raise, at(across));
  }
  for (const WaterData& w : level.waters) WaterPrefab::Beside(m, w);
  for (const BobData& b : level.bobs) WaterPrefab::Bob(m, b.prop, {b.x, WaterPrefab::Level, b.z});
  // Scenery stands on the land beside the track, its front towards the oncoming hero.
  for (const SceneryData& s : level.scenery)
    SceneryPrefab::Build(m, s.prop, {s.x, SceneryPrefab::FieldLevel, s.z});
}

// The gaps show water below; the land lies on both sides of the whole track.
void BuildSurroundings(const LevelData& level, const MaterialLibrary& m) {
  // The water's height ignores raised ground: for a gap after ground at height 2, min(2, 0) is 0
  // and the surface lies at WaterPrefab::Level.
  for (const TrackSegment& s : level.track.segments)
    if (s.kind == SegmentKind::Gap)
      WaterPrefab::Gap(m, TrackPrefab::Width + 1, s.endZ - s.startZ,
                       {0, std::min(s.startHeight, 0.0f) + WaterPrefab::Level, s.startZ});
  // A level without a theme gets the meadow. The far bound is 60 past the track's end, so 660 for
  // a track of 600.
  SceneryPrefab::Fields(level.theme.value_or(LevelTheme::Meadow), -TrackPrefab::StartApron,
                        level.track.length + 60.0f);
}

void BuildFinale(const LevelData& level, const MaterialLibrary& m) {
  const float z = LevelBuilder::FinishZ(level);
  // Two samples, since the track may slope between the finish and its last end point. Without a
  // finale z equals the track's length, which HeightAt counts as part of the last piece.
  const float height = level.track.HeightAt(z);
  const float lastHeight = level.track.HeightAt(z + TrackPrefab::LastEndPointAhead);
  // The loader accepts a level with no finale, so it still gets a plain finish; returning here
  // also guards the dereferences below.
  if (!level.finale) {
    TrackPrefab::Finish(m, {0, height, z}, lastHeight);
    return;
  }
  if (level.finale->kind == FinaleKind::Tester)
    StrengthTesterPrefab::Build(m, *level.finale, height, lastHeight);
  else
    BossArenaPrefab::Build(m, *level.finale, height, lastHeight);
}

}  // namespace

// On a ramp from height 0 at z 300 to 2 at z 340, an object at z 310 with y 1 stands at 0.5 + 1 =
// 1.5. Over a gap the height is that of the ground before it.
Vector3 LevelBuilder::PlaceOf(const LevelData& level, const Placement& p) {
  return {p.x, level.track.HeightAt(p.z) + p.y, p.z};
}

float LevelBuilder::FinishZ(const LevelData& level) {
  return level.finale ? level.finale->z : level.track.length;
}

InGame* LevelBuilder::Build(const LevelData& level) {
  // Nothing wakes before the whole level stands (a scene load already holds the world's build open).
  World& world = World::Current();
  world.BeginBuild();
  ServicesPrefab::BuildAll();
  const MaterialLibrary materials;
  LevelMasterPrefab::Build(materials, level);
  TrackPrefab::Build(materials, level.track);
  BuildSurroundings(level, materials);
  BuildObjects(level, materials);
  BuildFinale(level, materials);

  HeroTuning tuning;
  // Without a value HeroTuning's default stays, the same fallback LevelChecker uses when it counts
  // the gains until the hero stops growing.
  if (level.tuning.increaseRate) tuning.increaseRate = *level.tuning.increaseRate;
  GameObject* hero = HeroPrefab::Build(materials, tuning);
  hero->transform()->SetPosition({0, level.track.HeightAt(HeroStartZ), HeroStartZ});
  CameraRigPrefab::Build(hero);

  HudPrefab::Definition hud;
  hud.shouldHelp = level.tuning.shouldHelp;
  InGame* built = HudPrefab::Build(hud);
  RenderSettings::fog = true;
  world.EndBuild();
  MeshCache::ReleaseUnused();
  return built;
}
