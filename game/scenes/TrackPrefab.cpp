/*
 * Builds the ground the hero runs on from the level's segments, and the trigger boxes that stretch
 * across it. Build hands each solid segment to Piece, which places a drawn surface and has
 * SolidGround hang a collider under it. CamTrigger, StopPoint and Finish each make their object,
 * move it into place and pass it to Marker for its tag and trigger.
 */
#include "game/scenes/TrackPrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/ModelNodes.h"
#include "game/art/TrackModels.h"
#include "game/core/Finish.h"

using namespace engine;

namespace {

// A surface from z0 to z1 (relative to its piece) rising from h0 to h1, with its solid ground.
void Piece(Transform* parent, const MaterialLibrary& materials, float startZ, float length, float h0,
           float h1) {
  GameObject* surface = TrackModels::TrackSegment(parent, materials, length, TrackPrefab::Width, h0, h1);
  surface->layer = LayerMask::NameToLayer("Ground");
  // The surface is modelled from its own z = 0, so moving it to startZ carries along the collider
  // that SolidGround parents to it.
  surface->transform()->SetLocalPosition({0, 0, startZ});
  TrackPrefab::SolidGround(surface->transform(), length, h0, h1);
}

BoxCollider* Marker(GameObject* go, const std::string& tag, float height) {
  go->tag = tag;
  auto* box = go->AddComponent<BoxCollider>();
  // Two units wider than the track, so the trigger reaches one unit past either edge.
  box->SetSize({TrackPrefab::Width + 2, height, TrackPrefab::MarkerDepth});
  // Raised by half its height, the box stands on the object's origin instead of being half buried.
  box->SetCenter({0, height * 0.5f, 0});
  box->SetIsTrigger(true);
  return box;
}

}  // namespace

void TrackPrefab::SolidGround(Transform* surface, float length, float h0, float h1) {
  // One box under the whole surface, tilted along a ramp: a positive turn about X tips +Z down, so a
  // rise needs the negative pitch.
  const float pitch = std::atan2(h1 - h0, length);
  // The slope's upward normal. For a length of 4 and a rise of 3 it is (0, 0.8, -0.6).
  const Vector3 normal(0, std::cos(pitch), -std::sin(pitch));
  // Starts at the midpoint of the sloping surface and goes half a thickness down along the normal,
  // so the box's top face lies on the surface. In the same example (0, 1.5, 2) becomes (0, 1.1,
  // 2.3).
  const Vector3 middle = Vector3(0, (h0 + h1) * 0.5f, length * 0.5f) - normal * (Thickness * 0.5f);
  GameObject* solid = ModelNodes::Node(surface, "Ground", middle, {-pitch * Mathf::Rad2Deg, 0, 0});
  solid->layer = LayerMask::NameToLayer("Ground");
  // The depth is measured along the slope, 5 for a length of 4 and a rise of 3. The horizontal
  // length alone would leave the ramp's ends without ground.
  solid->AddComponent<BoxCollider>()->SetSize({SolidWidth, Thickness, std::hypot(length, h1 - h0)});
}

GameObject* TrackPrefab::Build(const MaterialLibrary& materials, const TrackData& track) {
  GameObject* root = GameObject::Create("Track");
  Transform* t = root->transform();
  const float startHeight = track.segments.empty() ? 0.0f : track.segments.front().startHeight;
  // The apron ends at z = 0 at the first segment's start height, so there is no step where the
  // track begins.
  Piece(t, materials, -StartApron, StartApron, startHeight, startHeight);
  // A track without segments becomes one flat piece at height 0 over its whole length.
  if (track.segments.empty()) Piece(t, materials, 0, track.length, 0, 0);
  for (const TrackSegment& s : track.segments)
    if (s.kind != SegmentKind::Gap)
      Piece(t, materials, s.startZ, s.endZ - s.startZ, s.startHeight, s.endHeight);
  return root;
}

GameObject* TrackPrefab::CamTrigger(bool raise, const Vector3& position) {
  GameObject* go = GameObject::Create(raise ? CamTriggerData::RaiseName : LowerName);
  go->transform()->SetPosition(position);
  Marker(go, "Cam", MarkerHeight);
  return go;
}

GameObject* TrackPrefab::StopPoint(const MaterialLibrary& materials, const Vector3& position) {
  GameObject* stop = TrackModels::StopPoint(nullptr, materials, Width);
  stop->transform()->SetPosition(position);
  Marker(stop, "StopPoint", MarkerHeight);
  return stop;
}

GameObject* TrackPrefab::Finish(const MaterialLibrary& materials, const Vector3& position, float lastHeight) {
  GameObject* gate = TrackModels::FinishGate(nullptr, materials, Width);
  gate->transform()->SetPosition(position);
  Marker(gate, "Finish", MarkerHeight);
  // The leading :: selects the component class, since inside this method plain Finish names the
  // method itself.
  auto* finish = gate->AddComponent<::Finish>();
  GameObject* first = GameObject::Create("FirstEndPoint", gate->transform());
  GameObject* last = GameObject::Create("LastEndPoint", gate->transform());
  // Set in world space although the object is a child of the gate: a gate at z = 200 puts it at z
  // = 206, at lastHeight whatever the gate's own height.
  last->transform()->SetPosition({position.x, lastHeight, position.z + LastEndPointAhead});
  finish->firstEndPoint = first;
  finish->lastEndPoint = last;
  return gate;
}
