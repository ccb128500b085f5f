/*
 * Assembles a spike trap: a fixed plate, a spikes part that carries the hurting trigger, and an
 * animator that moves that part up and down. The meshes are cached by width and the animator
 * controller is made once, so traps share both. Each trap keeps its own speed in its TrapControl.
 */
#include "game/scenes/TrapPrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/level/TrapControl.h"

using namespace engine;

namespace {

constexpr float kSpikeSpacing = 0.5f;

std::shared_ptr<Mesh> PlateMesh(float width) {
  return MeshCache::Get(MeshCache::Key("trap-plate", {width}), [&] {
    MeshBuilder b("TrapPlate");
    b.Add(MeshBuilder::RoundedBox({width + 0.4f, 0.12f, TrapPrefab::Depth + 0.4f}, 0.05f, 1), {0, 0.06f, 0});
    return b.Mesh();
  });
}

// Rows of cones filling the plate, their feet at local y = 0.
std::shared_ptr<Mesh> SpikesMesh(float width) {
  return MeshCache::Get(MeshCache::Key("trap-spikes", {width}), [&] {
    MeshBuilder b("TrapSpikes");
    // Whole spikes only, and at least one each way: a width of 3 gives 6 across and the depth of 2
    // gives 4 along, 24 cones in all.
    const int across = std::max(1, static_cast<int>(std::floor(width / kSpikeSpacing)));
    const int along = std::max(1, static_cast<int>(std::floor(TrapPrefab::Depth / kSpikeSpacing)));
    for (int i = 0; i < across; ++i)
      for (int j = 0; j < along; ++j) {
        // Each cone stands in the middle of its cell, so for a width of 3 the rows run from x =
        // -1.25 to 1.25. A width that is no multiple of the spacing leaves its remainder bare on
        // the +x side.
        float x = -width * 0.5f + kSpikeSpacing * (static_cast<float>(i) + 0.5f);
        float z = -TrapPrefab::Depth * 0.5f + kSpikeSpacing * (static_cast<float>(j) + 0.5f);
        b.Add(MeshBuilder::Cone(0.16f, TrapPrefab::SpikeHeight, 8), {x, TrapPrefab::SpikeHeight * 0.5f, z});
      }
    return b.Mesh();
  });
}

}  // namespace

std::shared_ptr<AnimatorController> TrapPrefab::Controller() {
  // Made on the first call and kept for the rest of the program; later calls return the same
  // controller.
  static std::shared_ptr<AnimatorController> made = [] {
    // Sunk, a quick thrust up, a pause at the top, down again, a rest: the gap to run through.
    auto clip = std::make_shared<AnimationClip>("TrapCycle", CycleSeconds, true);
    AnimationCurve y;
    // Keys are seconds and local heights. The spikes are fully up from 0.7 to 1.1, and the last
    // key repeats the first height so the loop restarts without a jump.
    for (auto [t, h] : {std::pair{0.0f, Hidden},
                        {0.55f, Hidden},
                        {0.7f, 0.0f},
                        {1.1f, 0.0f},
                        {1.35f, Hidden},
                        {CycleSeconds, Hidden}})
      y.AddKey(t, {0, h, 0});
    // The curve finds its target by name, so "Spikes" must match the part's name in Build. It sets
    // the whole local position, which keeps x and z at 0.
    clip->SetCurve("Spikes", AnimatedProperty::LocalPosition, std::move(y));
    auto c = std::make_shared<AnimatorController>("Trap");
    c->AddFloat("Speed", 1);
    int state = c->AddState("Cycle", clip);
    // Ties the playback rate to the parameter: at a Speed of 2 the 1.6 second cycle takes 0.8
    // seconds.
    c->state(state).speedParameter = "Speed";
    return c;
  }();
  return made;
}

GameObject* TrapPrefab::Build(const MaterialLibrary& materials, const TrapData& data,
                              const Vector3& position) {
  GameObject* trap = ModelNodes::Node(nullptr, "Trap", position);
  ModelNodes::Part(trap->transform(), "Plate", PlateMesh(data.width), materials.metal);
  // Starts at the height of the clip's first key, so the spikes are not seen raised before the
  // animation first runs.
  Renderer* spikes =
      ModelNodes::Part(trap->transform(), "Spikes", SpikesMesh(data.width), materials.hazard, {0, Hidden, 0});
  GameObject* hurting = spikes->gameObject();
  hurting->tag = "Obstacles";
  auto* box = hurting->AddComponent<BoxCollider>();
  // The box sits on the moving part and covers local y from 0 to 0.9. Sunk by 1 it spans -1 to
  // -0.1, wholly below the surface, so the trigger rises and sinks with the spikes.
  box->SetSize({data.width, SpikeHeight, Depth});
  box->SetCenter({0, SpikeHeight * 0.5f, 0});
  box->SetIsTrigger(true);

  auto* animator = trap->AddComponent<Animator>();
  animator->runtimeAnimatorController = Controller();
  auto* control = trap->AddComponent<TrapControl>();
  control->m_Animator = animator;
  control->m_Speed = data.speed;
  return trap;
}
