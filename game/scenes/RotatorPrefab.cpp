/*
 * Assembles a turning prop from cached meshes as a fixed part and a "Rotor" node, then puts the
 * Rotator on that node only, so the post or tower stands still while the hub and arms turn. The
 * switch picks the fixed part, the rotor's height and tilt and the number of arms, and Arm gives
 * each arm its mesh, tag and trigger box. Meshes that depend on the level data carry their measure
 * in the cache key, the others use a plain name.
 */
#include "game/scenes/RotatorPrefab.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/level/Rotator.h"

using namespace engine;

namespace {

constexpr float kArm = RotatorPrefab::ArmThickness;

std::shared_ptr<Mesh> PostMesh() {
  return MeshCache::Get("rotator-post", [] {
    MeshBuilder b("RotatorPost");
    b.Add(MeshBuilder::Cylinder(0.3f, RotatorPrefab::ArmHeight, 16), {0, RotatorPrefab::ArmHeight * 0.5f, 0})
        .Add(MeshBuilder::Cylinder(0.55f, 0.12f, 20), {0, 0.06f, 0});
    return b.Mesh();
  });
}

std::shared_ptr<Mesh> ArmMesh(float length) {
  // Only the length is in the key, because the thickness is a constant. Two bars of different
  // widths therefore ask for different meshes.
  return MeshCache::Get(MeshCache::Key("rotator-arm", {length}), [&] {
    return MeshBuilder::RoundedBox({length, kArm, kArm}, 0.12f, 1);
  });
}

std::shared_ptr<Mesh> HubMesh() {
  return MeshCache::Get("rotator-hub", [] { return MeshBuilder::Sphere(0.45f, 12, 8); });
}

std::shared_ptr<Mesh> TowerMesh(float height) {
  return MeshCache::Get(MeshCache::Key("windmill-tower", {height}), [&] {
    MeshBuilder b("WindmillTower");
    b.Add(MeshBuilder::Frustum(1.1f, 0.6f, height, 16), {0, height * 0.5f, 0})
        .Add(MeshBuilder::Cone(0.9f, 1.0f, 16), {0, height + 0.5f, 0});
    return b.Mesh();
  });
}

// One arm of `length` through the rotor's centre along local X (turned by `yaw` about the rotor's
// up axis), hurting along its whole length.
void Arm(Transform* rotor, const MaterialLibrary& m, const std::string& name, float length, float yaw,
         const Vector3& offset = {0, 0, 0}) {
  Renderer* arm = ModelNodes::Part(rotor, name, ArmMesh(length), m.hazard, offset, {0, yaw, 0});
  GameObject* go = arm->gameObject();
  go->tag = "Obstacles";
  auto* box = go->AddComponent<BoxCollider>();
  // The box repeats the mesh's measures, so what hurts is what is seen. Change both together.
  box->SetSize({length, kArm, kArm});
  box->SetIsTrigger(true);
}

}  // namespace

GameObject* RotatorPrefab::Build(const MaterialLibrary& m, const RotatorData& data, const Vector3& position) {
  GameObject* root = ModelNodes::Node(nullptr, "Rotator", position);
  Transform* t = root->transform();
  const float width = data.width;
  GameObject* rotor = nullptr;
  switch (data.prop) {
    case RotatorProp::Bar:
    case RotatorProp::Cross: {
      ModelNodes::Part(t, "Post", PostMesh(), m.metal);
      rotor = ModelNodes::Node(t, "Rotor", {0, ArmHeight, 0});
      ModelNodes::Part(rotor->transform(), "Hub", HubMesh(), m.metal);
      Arm(rotor->transform(), m, "Arm", width, 0);
      if (data.prop == RotatorProp::Cross) Arm(rotor->transform(), m, "Arm2", width, 90);
      break;
    }
    case RotatorProp::Windmill: {
      // The sails turn in front of the tower, the lowest tip just clear of the ground.
      const float hub = width * 0.5f + SailClearance;
      // The tower tops out 0.6 above the hub: for a width of 6 the hub is at 3 + 0.5 = 3.5 and the
      // tower is 4.1 high, with its roof above that.
      ModelNodes::Part(t, "Tower", TowerMesh(hub + 0.6f), m.wood, {0, 0, 1.0f});
      // The quarter turn about X lays the rotor's up axis along Z, so arms built flat in its local
      // XZ plane stand upright and the same Rotator code serves all props.
      rotor = ModelNodes::Node(t, "Rotor", {0, hub, -0.2f}, {90, 0, 0});
      ModelNodes::Part(rotor->transform(), "Hub", HubMesh(), m.metal);
      const float sail = width * 0.5f;
      for (int i = 0; i < 4; ++i) {
        // Each sail reaches from the hub outwards: its middle half a sail out along its direction.
        const float yaw = 90.0f * static_cast<float>(i);
        GameObject* arm =
            ModelNodes::Node(rotor->transform(), "Sail" + std::to_string(i), {0, 0, 0}, {0, yaw, 0});
        // The yaw sits on the sail's own node and the offset is applied inside it, so the offset
        // turns with the sail. For a width of 6 the blade is 3 long and centred 1.5 out, reaching
        // from the hub's centre to 3.
        Arm(arm->transform(), m, "Blade", sail, 0, {sail * 0.5f, 0, 0});
      }
      break;
    }
  }
  // Every case above sets the rotor. A new kind of prop must do so too, since it starts as null.
  rotor->AddComponent<Rotator>()->speed = data.speed;
  return root;
}
