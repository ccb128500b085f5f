/*
 * Makes water surfaces and the props that float on them. Gap and Beside both go through Surface,
 * which sets the layer, the position and the WaterHandler; Gap then adds a solid body, while
 * Beside only works out the strip's extent. Bob picks one of four model builders, each of which
 * hangs its parts on the given transform, and adds the WaterBob. Prop meshes have fixed sizes, so
 * a plain name is enough as their cache key.
 */
#include "game/scenes/WaterPrefab.h"

#include "engine/render/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/art/TrackModels.h"
#include "game/level/WaterBob.h"
#include "game/level/WaterHandler.h"

using namespace engine;

namespace {

constexpr float kTrackEdge = LevelSizes::TrackHalfWidth + 0.5f;  // the raised edges' outer side

// Floating props, each sitting a little into the water at its origin.
void BuoyModel(Transform* t, const MaterialLibrary& m) {
  ModelNodes::Part(t, "Float",
                   MeshCache::Get("buoy-float",
                                  [] {
                                    MeshBuilder b("BuoyFloat");
                                    // Centred at 0.25, the cylinder reaches from -0.2 to 0.7,
                                    // which puts its foot under the waterline. The cone above it
                                    // starts at that same 0.7.
                                    b.Add(MeshBuilder::Cylinder(0.55f, 0.9f, 16), {0, 0.25f, 0});
                                    b.Add(MeshBuilder::Cone(0.55f, 0.8f, 16), {0, 1.1f, 0});
                                    return b.Mesh();
                                  }),
                   m.hazard);
  // A radius slightly larger than the float's 0.55 keeps the band outside it; equal radii would
  // make the two surfaces flicker through each other.
  ModelNodes::Part(t, "Band",
                   MeshCache::Get("buoy-band", [] { return MeshBuilder::Cylinder(0.57f, 0.25f, 16); }),
                   m.hazardStripe, {0, 0.45f, 0});
  ModelNodes::Part(t, "Lamp", MeshCache::Get("buoy-lamp", [] { return MeshBuilder::Sphere(0.16f, 10, 6); }),
                   m.light, {0, 1.6f, 0});
}

void BoatModel(Transform* t, const MaterialLibrary& m) {
  ModelNodes::Part(
      t, "Hull",
      MeshCache::Get(
          "boat-hull",
          [] {
            MeshBuilder b("BoatHull");
            b.Add(MeshBuilder::RoundedBox({1.6f, 0.7f, 3.6f}, 0.3f, 2), {0, 0.15f, 0});
            // Four sides closing to a radius of 0 make a pyramid, and the quarter turn about X
            // lays it along +Z as the bow.
            b.Add(MeshBuilder::Frustum(0.8f, 0.0f, 1.0f, 4), {0, 0.15f, 2.1f}, {90, 45, 0}, {1, 1, 0.5f});
            return b.Mesh();
          }),
      m.wood);
  ModelNodes::Part(t, "Mast",
                   MeshCache::Get("boat-mast", [] { return MeshBuilder::Cylinder(0.08f, 2.6f, 8); }), m.metal,
                   {0, 1.8f, 0.2f});
  // The quarter turn about Y sets the sail along the boat instead of across it.
  ModelNodes::Part(t, "Sail",
                   MeshCache::Get("boat-sail",
                                  [] {
                                    return MeshBuilder::Quad({1.2f, 1.8f});
                                  }),
                   m.finishLight, {0, 2.0f, 0.3f}, {0, 90, 0});
}

void DuckModel(Transform* t, const MaterialLibrary& m) {
  ModelNodes::Part(
      t, "Body",
      MeshCache::Get("duck-body",
                     [] {
                       MeshBuilder b("DuckBody");
                       // The scale flattens the sphere to a half height of 0.45 and stretches it
                       // to a half length of 0.75, so the body's underside lies at y = -0.15.
                       b.Add(MeshBuilder::Sphere(0.6f, 16, 10), {0, 0.3f, 0}, {0, 0, 0}, {1, 0.75f, 1.25f});
                       // The head sits towards -Z, so the duck faces the opposite way to the boat.
                       // The beak's turn of -90 about X points its cone that way too.
                       b.Add(MeshBuilder::Sphere(0.36f, 14, 10), {0, 0.95f, -0.45f});
                       return b.Mesh();
                     }),
      m.gold);
  ModelNodes::Part(t, "Beak", MeshCache::Get("duck-beak", [] { return MeshBuilder::Cone(0.14f, 0.35f, 10); }),
                   m.hazard, {0, 0.9f, -0.85f}, {-90, 0, 0});
  ModelNodes::Part(t, "Eyes",
                   MeshCache::Get("duck-eyes",
                                  [] {
                                    MeshBuilder b("DuckEyes");
                                    // Each eye's centre is about 0.35 from the head's centre, just
                                    // inside its radius of 0.36, so roughly half of the small
                                    // sphere shows. Both go into one mesh and need a single part.
                                    for (float x : {-0.17f, 0.17f})
                                      b.Add(MeshBuilder::Sphere(0.06f, 8, 6), {x, 1.05f, -0.74f});
                                    return b.Mesh();
                                  }),
                   m.eyes);
}

void LogModel(Transform* t, const MaterialLibrary& m) {
  // The turn about Z lays the cylinder across the track's direction. With a radius of 0.4 and its
  // centre at 0.1, it dips 0.3 below the waterline.
  ModelNodes::Part(t, "Log",
                   MeshCache::Get("float-log", [] { return MeshBuilder::Cylinder(0.4f, 3.2f, 14); }), m.wood,
                   {0, 0.1f, 0}, {0, 0, 90});
}

}  // namespace

GameObject* WaterPrefab::Surface(const MaterialLibrary& materials, float width, float length,
                                 const Vector3& position) {
  GameObject* water = TrackModels::WaterPlane(nullptr, materials, width, length);
  water->layer = LayerMask::NameToLayer("Water");
  water->transform()->SetPosition(position);
  auto* handler = water->AddComponent<WaterHandler>();
  // The handler is given the renderer of this same object, so the component has to sit on the
  // surface itself and not on a parent.
  handler->water = water->GetComponent<Renderer>();
  return water;
}

GameObject* WaterPrefab::Gap(const MaterialLibrary& materials, float width, float length,
                             const Vector3& position) {
  GameObject* water = Surface(materials, width, length, position);
  // The surface starts at its origin and runs along +Z, while a box is centred on its node. Half
  // the length ahead and half the depth down makes them line up: for a length of 8 the body covers
  // z from 0 to 8 and y from -1 to 0, its top level with the water.
  GameObject* bed = ModelNodes::Node(water->transform(), "WaterBody", {0, -GapDepth * 0.5f, length * 0.5f});
  bed->layer = water->layer;
  bed->AddComponent<BoxCollider>()->SetSize({width, GapDepth, length});
  return water;
}

GameObject* WaterPrefab::Beside(const MaterialLibrary& materials, const WaterData& data) {
  const float outer = LevelSizes::SideHalfWidth + 5.0f;
  // Begins with the full span for both sides; a single side then pulls in the end nearer the
  // track. With an outer edge of 30 and a track edge of 8, the left strip would run from -30 to
  // -8, a width of 22 centred on x = -19.
  float x0 = -outer, x1 = outer;
  if (data.side == WaterSide::Left) x1 = -kTrackEdge;
  if (data.side == WaterSide::Right) x0 = kTrackEdge;
  return Surface(materials, x1 - x0, data.length, {(x0 + x1) * 0.5f, Level, data.z});
}

GameObject* WaterPrefab::Bob(const MaterialLibrary& materials, BobProp prop, const Vector3& position) {
  // Indexed by the prop's numeric value, so the order here must follow BobProp. A new prop needs a
  // name in this list as well as a case in the switch below.
  static constexpr const char* kNames[] = {"Buoy", "Boat", "Duck", "Log"};
  GameObject* bob = ModelNodes::Node(nullptr, kNames[static_cast<int>(prop)], position);
  Transform* t = bob->transform();
  switch (prop) {
    case BobProp::Buoy:
      BuoyModel(t, materials);
      break;
    case BobProp::Boat:
      BoatModel(t, materials);
      break;
    case BobProp::Duck:
      DuckModel(t, materials);
      break;
    case BobProp::Log:
      LogModel(t, materials);
      break;
  }
  bob->AddComponent<WaterBob>();
  return bob;
}
