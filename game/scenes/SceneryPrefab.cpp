/*
 * Builds roadside props and the strips of land from simple solids merged into meshes. Build picks
 * the prop by its enum value and makes one Draw call per material, and Draw fetches the mesh
 * through the cache by key and hangs it under the prop's root. Fields works the same way, but its
 * mesh depends on a length and its material on the theme. The scenery's own materials live in one
 * shared set, while wood, metal, light and hazard come from the caller's library.
 */
#include "game/scenes/SceneryPrefab.h"

#include <array>
#include <memory>
#include <string>

#include "game/art/MaterialLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {

using MaterialPtr = std::shared_ptr<Material>;

// The colours only scenery uses; shared by every level (nothing recolours scenery).
struct SceneryMaterials {
  MaterialPtr leaves = Palette::Toon("Leaves", Color(0.36f, 0.74f, 0.30f), Color(0.20f, 0.50f, 0.22f));
  MaterialPtr needles = Palette::Toon("Needles", Color(0.18f, 0.52f, 0.34f), Color(0.10f, 0.34f, 0.24f));
  MaterialPtr cactus = Palette::Toon("Cactus", Color(0.42f, 0.68f, 0.32f), Color(0.26f, 0.46f, 0.22f));
  MaterialPtr rock = Palette::Toon("Rock", Color(0.62f, 0.62f, 0.66f), Color(0.42f, 0.42f, 0.50f));
  MaterialPtr snow = Palette::Toon("Snow", Color(0.97f, 0.98f, 1.00f), Color(0.76f, 0.82f, 0.92f));
  MaterialPtr carrot = Palette::Toon("Carrot", Color(1.00f, 0.55f, 0.15f));
  // Fields indexes this array with the LevelTheme value, so the order here must follow the enum
  // and a new theme needs an entry.
  std::array<MaterialPtr, 4> fields = {
      Palette::Toon("Field_meadow", Color(0.52f, 0.80f, 0.40f), Color(0.36f, 0.62f, 0.32f)),
      Palette::Toon("Field_desert", Color(0.94f, 0.82f, 0.56f), Color(0.80f, 0.64f, 0.42f)),
      Palette::Toon("Field_snow", Color(0.92f, 0.95f, 1.00f), Color(0.74f, 0.80f, 0.92f)),
      Palette::Toon("Field_night", Color(0.20f, 0.30f, 0.36f), Color(0.12f, 0.18f, 0.26f)),
  };
};

// The set is made on the first call and then kept for the life of the program, so no material is
// created during static initialisation.
const SceneryMaterials& Own() {
  static const SceneryMaterials materials;
  return materials;
}

// A plain function pointer takes no captured values, so a prop's shape cannot vary and the key
// alone identifies it. Each builder needs a key of its own.
std::shared_ptr<Mesh> Cached(const std::string& key, MeshBuilder (*make)()) {
  return MeshCache::Get(key, [make] { return make().Mesh(); });
}

void Draw(Transform* t, const std::string& name, const std::string& key, MeshBuilder (*make)(),
          const MaterialPtr& material) {
  ModelNodes::Part(t, name, Cached(key, make), material);
}

// The props' parts, each a merged mesh standing on y = 0.
MeshBuilder Trunk() {
  // Solids are placed by their centre, so half the height lifts one onto the ground: 2.2 high at
  // 1.1. The crown's big ball starts at 3.2 - 1.5 = 1.7 and hides the trunk's top.
  MeshBuilder b("Trunk");
  b.Add(MeshBuilder::Frustum(0.35f, 0.25f, 2.2f, 10), {0, 1.1f, 0});
  return b;
}
MeshBuilder Crown() {
  MeshBuilder b("Crown");
  // Lumpy on purpose: a few sides read as foliage under the toon light and keep a roadside of trees cheap.
  b.Add(MeshBuilder::Sphere(1.5f, 10, 7), {0, 3.2f, 0});
  b.Add(MeshBuilder::Sphere(1.0f, 8, 6), {0.9f, 2.7f, 0.3f});
  b.Add(MeshBuilder::Sphere(0.9f, 8, 6), {-0.8f, 2.8f, -0.4f});
  return b;
}
MeshBuilder PineStem() {
  MeshBuilder b("PineStem");
  b.Add(MeshBuilder::Cylinder(0.22f, 1.2f, 8), {0, 0.6f, 0});
  return b;
}
MeshBuilder PineTiers() {
  MeshBuilder b("PineTiers");
  // The tiers overlap so no gap shows: the first spans 0.9 to 3.1, the second 2.15 to 4.05, the
  // third 3.3 to 4.9. The stem ends at 1.2, inside the first.
  b.Add(MeshBuilder::Cone(1.6f, 2.2f, 12), {0, 2.0f, 0});
  b.Add(MeshBuilder::Cone(1.25f, 1.9f, 12), {0, 3.1f, 0});
  b.Add(MeshBuilder::Cone(0.9f, 1.6f, 12), {0, 4.1f, 0});
  return b;
}
MeshBuilder Boulders() {
  MeshBuilder b("Rock");
  b.Add(MeshBuilder::Bipyramid(1.3f, 1.1f, 0.2f, 7), {0, 0.2f, 0}, {0, 10, 0});
  b.Add(MeshBuilder::Bipyramid(0.7f, 0.7f, 0.1f, 6), {1.2f, 0.1f, 0.4f}, {0, 40, 0});
  return b;
}
MeshBuilder BushBalls() {
  MeshBuilder b("Bush");
  // Each ball's centre is as high as its radius, so all three touch the ground.
  b.Add(MeshBuilder::Sphere(0.8f, 9, 6), {0, 0.8f, 0});
  b.Add(MeshBuilder::Sphere(0.6f, 8, 5), {0.7f, 0.6f, 0.2f});
  b.Add(MeshBuilder::Sphere(0.55f, 8, 5), {-0.65f, 0.55f, -0.1f});
  return b;
}
MeshBuilder CactusArms() {
  MeshBuilder b("Cactus");
  b.Add(MeshBuilder::Capsule(0.4f, 3.2f, 12, 3), {0, 1.6f, 0});
  b.Add(MeshBuilder::Capsule(0.25f, 1.3f, 10, 2), {0.75f, 2.0f, 0});
  // The two capsules turned by 90 degrees lie along X and join the uprights to the trunk. This one
  // spans 0.2 to 0.8, from inside the trunk's radius of 0.4 to the upright at 0.75.
  b.Add(MeshBuilder::Capsule(0.22f, 0.6f, 10, 2), {0.5f, 1.4f, 0}, {0, 0, 90});
  b.Add(MeshBuilder::Capsule(0.25f, 1.1f, 10, 2), {-0.7f, 1.7f, 0});
  b.Add(MeshBuilder::Capsule(0.22f, 0.5f, 10, 2), {-0.45f, 1.2f, 0}, {0, 0, 90});
  return b;
}
MeshBuilder PalmTrunk() {
  MeshBuilder b("PalmTrunk");
  // The trunk bends because the sideways shift grows with the square of the index while the tilt
  // grows evenly: the last piece sits 0.4 to the side, 4.0 up, tilted by 20 degrees. Pieces are
  // 0.75 long but only 0.72 apart in height, which helps hide the joints.
  for (int i = 0; i < 6; ++i) {
    const float f = static_cast<float>(i);
    b.Add(MeshBuilder::Frustum(0.3f - 0.02f * f, 0.26f - 0.02f * f, 0.75f, 8),
          {0.08f * f * f * 0.2f, 0.4f + 0.72f * f, 0}, {0, 0, -4.0f * f});
  }
  return b;
}
MeshBuilder PalmLeaves() {
  MeshBuilder b("PalmLeaves");
  // All six boards share one centre, close to where the bent trunk ends (about 0.53 across and
  // 4.35 up), so each reaches 1.2 to either side of it. Changing the trunk's bend means moving
  // this point.
  for (int i = 0; i < 6; ++i)
    b.Add(MeshBuilder::Box({2.4f, 0.06f, 0.5f}), {0.6f, 4.35f, 0}, {0, 60.0f * static_cast<float>(i), -18});
  return b;
}
MeshBuilder SnowBalls() {
  MeshBuilder b("Snowman");
  // The balls sink into each other: the lowest ends at 1.8 and the middle one starts at 1.55,
  // which keeps the body in one piece.
  b.Add(MeshBuilder::Sphere(0.9f, 14, 10), {0, 0.9f, 0});
  b.Add(MeshBuilder::Sphere(0.65f, 14, 10), {0, 2.2f, 0});
  b.Add(MeshBuilder::Sphere(0.45f, 12, 8), {0, 3.1f, 0});
  return b;
}
MeshBuilder SnowNose() {
  MeshBuilder b("SnowNose");
  // The turn points the cone's tip towards -Z. Its base lies at z = -0.375, inside the head's
  // radius of 0.45, so the nose does not float.
  b.Add(MeshBuilder::Cone(0.1f, 0.45f, 8), {0, 3.1f, -0.6f}, {-90, 0, 0});
  return b;
}
MeshBuilder LampPole() {
  MeshBuilder b("LampPole");
  b.Add(MeshBuilder::Cylinder(0.12f, 4.0f, 10), {0, 2.0f, 0});
  b.Add(MeshBuilder::Cylinder(0.35f, 0.2f, 14), {0, 0.1f, 0});
  b.Add(MeshBuilder::Cone(0.45f, 0.4f, 14), {0, 4.35f, 0});
  return b;
}
MeshBuilder LampGlow() {
  MeshBuilder b("LampGlow");
  b.Add(MeshBuilder::Sphere(0.3f, 12, 8), {0, 4.0f, 0});
  return b;
}
MeshBuilder FenceBoards() {
  MeshBuilder b("Fence");
  // The fence runs along Z, the direction of the track at zero yaw. The rails are 4.6 long, so
  // they end at 2.3, just past the outer posts.
  for (float z : {-2.0f, 0.0f, 2.0f}) b.Add(MeshBuilder::Box({0.2f, 1.3f, 0.2f}), {0, 0.65f, z});
  for (float y : {0.45f, 0.95f}) b.Add(MeshBuilder::Box({0.1f, 0.18f, 4.6f}), {0, y, 0});
  return b;
}
MeshBuilder FlagPole() {
  MeshBuilder b("FlagPole");
  b.Add(MeshBuilder::Cylinder(0.07f, 4.5f, 8), {0, 2.25f, 0});
  b.Add(MeshBuilder::Sphere(0.14f, 8, 6), {0, 4.55f, 0});
  return b;
}
MeshBuilder FlagCloth() {
  MeshBuilder b("FlagCloth");
  // The cloth starts at z = 0.05, within the pole's radius of 0.07, so the two touch. It has its
  // own mesh because it takes another material than the pole.
  b.Add(MeshBuilder::Box({0.04f, 1.0f, 1.6f}), {0, 3.9f, 0.85f});
  return b;
}

// Indexed by the SceneryProp value in Build, so the order must match the enum and the count must
// grow with it.
constexpr std::array<const char*, 10> kNames = {"Tree", "Pine",    "Rock", "Bush",  "Cactus",
                                                "Palm", "Snowman", "Lamp", "Fence", "Flag"};

}  // namespace

GameObject* SceneryPrefab::Build(const MaterialLibrary& m, SceneryProp prop, const Vector3& position,
                                 float yaw) {
  const SceneryMaterials& own = Own();
  GameObject* root = ModelNodes::Node(nullptr, kNames[static_cast<size_t>(prop)], position, {0, yaw, 0});
  Transform* t = root->transform();
  switch (prop) {
    case SceneryProp::Tree:
      Draw(t, "Trunk", "scenery-trunk", Trunk, m.wood);
      Draw(t, "Crown", "scenery-crown", Crown, own.leaves);
      break;
    case SceneryProp::Pine:
      Draw(t, "Stem", "scenery-pine-stem", PineStem, m.wood);
      Draw(t, "Tiers", "scenery-pine-tiers", PineTiers, own.needles);
      break;
    case SceneryProp::Rock:
      Draw(t, "Rock", "scenery-rock", Boulders, own.rock);
      break;
    case SceneryProp::Bush:
      Draw(t, "Bush", "scenery-bush", BushBalls, own.leaves);
      break;
    case SceneryProp::Cactus:
      Draw(t, "Cactus", "scenery-cactus", CactusArms, own.cactus);
      break;
    case SceneryProp::Palm:
      Draw(t, "Trunk", "scenery-palm-trunk", PalmTrunk, m.wood);
      Draw(t, "Leaves", "scenery-palm-leaves", PalmLeaves, own.leaves);
      break;
    case SceneryProp::Snowman:
      Draw(t, "Body", "scenery-snowman", SnowBalls, own.snow);
      Draw(t, "Nose", "scenery-snow-nose", SnowNose, own.carrot);
      break;
    case SceneryProp::Lamp:
      Draw(t, "Pole", "scenery-lamp-pole", LampPole, m.metal);
      Draw(t, "Glow", "scenery-lamp-glow", LampGlow, m.light);
      break;
    case SceneryProp::Fence:
      Draw(t, "Fence", "scenery-fence", FenceBoards, m.wood);
      break;
    case SceneryProp::Flag:
      Draw(t, "Pole", "scenery-flag-pole", FlagPole, m.metal);
      Draw(t, "Cloth", "scenery-flag-cloth", FlagCloth, m.hazard);
      break;
  }
  return root;
}

// The root is placed at z0 and the mesh starts at local zero, so stretches of equal length can
// share one mesh wherever they begin. The caller passes z0 below z1.
GameObject* SceneryPrefab::Fields(LevelTheme theme, float z0, float z1) {
  const float length = z1 - z0;
  GameObject* root = ModelNodes::Node(nullptr, "Fields", {0, FieldLevel, z0});
  auto land = MeshCache::Get(MeshCache::Key("fields", {length}), [&] {
    MeshBuilder b("Fields");
    // Each strip starts half a unit outside the track's half width and its centre lies another 30
    // out, half of FieldWidth.
    const float inner = LevelSizes::TrackHalfWidth + 0.5f;
    for (float side : {-1.0f, 1.0f})
      b.Add(MeshBuilder::Plane({FieldWidth, length}, 1, 1, {FieldWidth / 10, length / 10}),
            {side * (inner + FieldWidth * 0.5f), 0, length * 0.5f});
    return b.Mesh();
  });
  // The theme chooses only the material and stays out of the mesh key, so levels of equal length
  // but different themes share the shape and not the colour.
  ModelNodes::Draw(root, land, Own().fields[static_cast<size_t>(theme)]);
  return root;
}
