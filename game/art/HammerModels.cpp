/*
 * Models the hammer skins and assembles them into scene objects. A recipe per skin fills three
 * mesh builders, which become shared meshes kept in static tables; the long-handled and distant
 * versions are derived from those finished meshes, so a change to a recipe carries over to them.
 * Scene objects come from a HammerSetMaker, which a set keeps so that further skins can be built
 * later.
 */
#include "game/art/HammerModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/art/HammerSetMaker.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelNodes.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {

constexpr Vector3 kAlongX{0, 0, 90};  // turns a Y-axis shape to lie along X

// Turns +Y onto `dir` (unit).
Matrix4x4 Pointing(const Vector3& position, const Vector3& dir) {
  Vector3 up(0, 1, 0);
  // The cross product gives the turning axis, but it vanishes when dir is straight up or down.
  // Normalizing it then would give NaN, so up keeps the identity and down takes a half turn about
  // X.
  Vector3 axis = glm::cross(up, dir);
  // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
  float c = std::clamp(glm::dot(up, dir), -1.0f, 1.0f);
  Quaternion q(1, 0, 0, 0);
  if (glm::length(axis) > 1e-6f)
    q = glm::angleAxis(std::acos(c), glm::normalize(axis));
  else if (c < 0)
    q = glm::angleAxis(3.14159265f, Vector3(1, 0, 0));
  return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(q);
}

// A handle along Y from y0 to y1.
Mesh Stick(float radius, float y0, float y1, int segments = 12) {
  MeshBuilder b("Handle");
  // The cylinder is moved to the middle of its span: from -0.14 to 0.74 it is 0.88 long, centred
  // at y = 0.30.
  b.Add(MeshBuilder::Cylinder(radius, y1 - y0, segments), {0, (y0 + y1) * 0.5f, 0});
  return b.Mesh();
}

// One skin in the making. The three builders stay apart because head, handle and trim end up as
// separate meshes; a recipe also sets target to its own head's centre.
struct Parts {
  MeshBuilder head{"Head"}, handle{"Handle"}, trim{"Trim"};
  Vector3 target{0, HammerModels::TargetHeight, 0};
};

void ClassicMallet(Parts& p) {
  p.handle.Add(Stick(0.045f, -0.14f, 0.74f)).Add(MeshBuilder::Sphere(0.06f, 12, 8), {0, -0.14f, 0});
  // The head spans y 0.67 to 0.93, so the handle's top at 0.74 is buried in it and leaves no gap.
  p.head.Add(MeshBuilder::Cylinder(0.13f, 0.5f, 20), {0, 0.8f, 0}, kAlongX);
  for (float x : {-0.19f, 0.19f}) p.trim.Add(MeshBuilder::Torus(0.13f, 0.022f, 20, 6), {x, 0.8f, 0}, kAlongX);
  p.target = {0, 0.8f, 0};
}

void Sledgehammer(Parts& p) {
  p.handle.Add(Stick(0.035f, -0.16f, 0.78f));
  // A thicker sleeve over the lowest 0.30 of the handle forms the grip.
  p.trim.Add(Stick(0.05f, -0.16f, 0.14f));
  p.head.Add(MeshBuilder::RoundedBox({0.54f, 0.2f, 0.2f}, 0.03f, 1), {0, 0.86f, 0});
  for (float x : {-0.29f, 0.29f})
    p.trim.Add(MeshBuilder::RoundedBox({0.07f, 0.24f, 0.24f}, 0.02f, 1), {x, 0.86f, 0});
  p.target = {0, 0.86f, 0};
}

void AxeHammer(Parts& p) {
  p.handle.Add(Stick(0.04f, -0.14f, 0.76f));
  p.head.Add(MeshBuilder::RoundedBox({0.14f, 0.24f, 0.2f}, 0.03f, 1), {0, 0.8f, 0})
      .Add(MeshBuilder::Cylinder(0.09f, 0.22f, 16), {-0.17f, 0.8f, 0}, kAlongX);
  // The blade points along +X, opposite the hammer face. Its outline starts at x = 0.06, inside
  // the block's side at 0.07, so the two join without a seam.
  p.trim.Add(MeshBuilder::Prism(
                 {{0.06f, -0.06f}, {0.30f, -0.22f}, {0.38f, 0.0f}, {0.30f, 0.22f}, {0.06f, 0.06f}}, 0.06f),
             {0, 0.8f, 0});
  p.target = {0, 0.8f, 0};
}

void MaceHammer(Parts& p) {
  p.handle.Add(Stick(0.045f, -0.14f, 0.66f)).Add(MeshBuilder::Sphere(0.06f, 12, 8), {0, -0.14f, 0});
  const Vector3 centre(0, 0.8f, 0);
  p.head.Add(MeshBuilder::Sphere(0.17f, 16, 12), centre);
  // Spikes along the axes and the cube's diagonals, all but the one into the handle.
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        int nonzero = (x != 0) + (y != 0) + (z != 0);
        // One nonzero coordinate is an axis (6 directions), three a diagonal (8). Skipping the
        // rest also drops (0, 0, 0), which cannot be normalized. Without the downward one, 13
        // spikes remain.
        if (nonzero != 1 && nonzero != 3) continue;
        if (x == 0 && z == 0 && y < 0) continue;
        Vector3 dir = glm::normalize(Vector3(x, y, z));
        p.trim.Add(MeshBuilder::Cone(0.05f, 0.16f, 8), Pointing(centre + dir * 0.22f, dir));
      }
  p.target = centre;
}

void SqueakyHammer(Parts& p) {
  p.handle.Add(MeshBuilder::Capsule(0.065f, 0.8f, 12, 2), {0, 0.22f, 0});
  p.head.Add(MeshBuilder::Capsule(0.17f, 0.74f, 16, 3), {0, 0.76f, 0}, kAlongX);
  for (float x : {-0.09f, 0.09f}) p.trim.Add(MeshBuilder::Torus(0.17f, 0.03f, 20, 6), {x, 0.76f, 0}, kAlongX);
  for (float x : {-0.36f, 0.36f}) p.trim.Add(MeshBuilder::Cylinder(0.1f, 0.04f, 16), {x, 0.76f, 0}, kAlongX);
  p.target = {0, 0.76f, 0};
}

void StoneClub(Parts& p) {
  p.handle.Add(MeshBuilder::Frustum(0.04f, 0.075f, 0.7f, 10), {0, 0.21f, 0});
  // Three overlapping balls with few segments make a rough boulder; target is set by hand among
  // them.
  p.head.Add(MeshBuilder::Sphere(0.19f, 10, 7), {0, 0.72f, 0}, {0, 0, 0}, {1, 0.95f, 1.05f})
      .Add(MeshBuilder::Sphere(0.15f, 10, 7), {0.09f, 0.86f, 0.03f})
      .Add(MeshBuilder::Sphere(0.12f, 10, 7), {-0.08f, 0.92f, -0.04f});
  for (float y : {0.55f, 0.49f}) p.trim.Add(MeshBuilder::Torus(0.08f, 0.025f, 16, 6), {0, y, 0});
  p.target = {0, 0.8f, 0};
}

void GoldenWarHammer(Parts& p) {
  p.handle.Add(Stick(0.035f, -0.16f, 0.80f));
  p.head.Add(MeshBuilder::RoundedBox({0.3f, 0.2f, 0.22f}, 0.03f, 1), {0, 0.84f, 0});
  for (float y : {0.0f, 0.4f}) p.trim.Add(MeshBuilder::Torus(0.045f, 0.018f, 12, 6), {0, y, 0});
  p.trim
      .Add(MeshBuilder::Cone(0.07f, 0.3f, 12), {-0.3f, 0.84f, 0}, {0, 0, 90})  // back spike, towards -X
      .Add(MeshBuilder::Cone(0.05f, 0.2f, 12), {0, 1.04f, 0})                  // top spike
      .Add(MeshBuilder::RoundedBox({0.1f, 0.26f, 0.26f}, 0.02f, 1), {0.19f, 0.84f, 0});
  p.target = {0, 0.84f, 0};
}

void CrystalHammer(Parts& p) {
  p.handle.Add(Stick(0.04f, -0.14f, 0.70f));
  p.trim.Add(MeshBuilder::Cylinder(0.08f, 0.06f, 12), {0, 0.66f, 0});
  p.head.Add(MeshBuilder::Bipyramid(0.13f, 0.34f, 0.34f, 6), {0, 0.82f, 0}, kAlongX)
      .Add(MeshBuilder::Bipyramid(0.04f, 0.14f, 0.03f, 4), {-0.02f, 0.93f, 0}, {0, 0, 12})
      .Add(MeshBuilder::Bipyramid(0.035f, 0.1f, 0.03f, 4), {0.12f, 0.92f, 0.03f}, {10, 0, -30});
  p.target = {0, 0.82f, 0};
}

std::shared_ptr<Mesh> Lengthened(const Mesh& standard) {
  auto mesh = std::make_shared<Mesh>(standard);
  // Only vertices above the split move, so the faces crossing it stretch and the thickness stays.
  // The mallet's handle top goes from 0.74 to 2.14 while its grip end stays at -0.14. A detail
  // straddling the split would be pulled apart, so recipes need to keep rings clear of y = 0.45.
  for (Vector3& v : mesh->vertices)
    if (v.y > HammerModels::LongHandleSplit) v.y += HammerModels::LongHandleLift;
  // The copied bounds still describe the short hammer.
  mesh->RecalculateBounds();
  mesh->name += " long";
  return mesh;
}

}  // namespace

std::string HammerModels::ModelName(int id) {
  // The clamp keeps the number to two digits, so the name is always 9 characters and fits the
  // buffer.
  char name[16];
  std::snprintf(name, sizeof name, "Hammer_%02d", std::clamp(id, 0, 99));
  return name;
}

HammerMeshes HammerModels::Meshes(int id, HammerShape shape) {
  id = std::clamp(id, 0, Count - 1);
  if (shape == HammerShape::LongHandle) {
    static HammerMeshes made[Count];
    HammerMeshes& m = made[id];
    // A filled head marks the slot as made, here and in the standard table below.
    if (m.head) return m;
    // The default shape is Standard, so this call takes the other branch and the recursion ends
    // there. Lengthened works on copies, which leaves the shared standard meshes unchanged.
    const HammerMeshes standard = Meshes(id);
    m.head = Lengthened(*standard.head);
    m.handle = Lengthened(*standard.handle);
    m.trim = Lengthened(*standard.trim);
    m.target = standard.target + Vector3(0, LongHandleLift, 0);
    return m;
  }
  static HammerMeshes made[Count];  // meshes never change once made; every world shares them
  HammerMeshes& m = made[id];
  if (m.head) return m;
  Parts p;
  switch (id) {
    case 0:
      ClassicMallet(p);
      break;
    case 1:
      Sledgehammer(p);
      break;
    case 2:
      AxeHammer(p);
      break;
    case 3:
      MaceHammer(p);
      break;
    case 4:
      SqueakyHammer(p);
      break;
    case 5:
      StoneClub(p);
      break;
    case 6:
      GoldenWarHammer(p);
      break;
    // The id is already clamped, so only 7 lands here; a new skin needs its own case as well as a
    // higher Count.
    default:
      CrystalHammer(p);
      break;
  }
  m.head = p.head.Build();
  m.handle = p.handle.Build();
  m.trim = p.trim.Build();
  m.head->name = ModelName(id) + " head";
  m.handle->name = ModelName(id) + " handle";
  m.trim->name = ModelName(id) + " trim";
  m.target = p.target;
  return m;
}

FarHammerMeshes HammerModels::FarMeshes(int id) {
  id = std::clamp(id, 0, Count - 1);
  static FarHammerMeshes made[Count];
  FarHammerMeshes& m = made[id];
  if (m.handle) return m;
  // The returned struct is a temporary, but the static table in Meshes also owns the mesh, so the
  // reference stays valid.
  const Mesh& handle = *Meshes(id).handle;
  // The widest part sets the stick's radius: the mallet's end knob makes it about 0.06, not the
  // shaft's 0.045.
  const float radius = std::max(handle.boundsMax.x - handle.boundsMin.x, handle.boundsMax.z - handle.boundsMin.z) * 0.5f;
  MeshBuilder stick("Handle far");
  stick.Add(Stick(radius, handle.boundsMin.y, handle.boundsMax.y, 5));
  m.handle = stick.Build();
  MeshBuilder thin("Handle tiny");
  thin.Add(Stick(radius, handle.boundsMin.y, handle.boundsMax.y, 3));
  m.tinyHandle = thin.Build();
  // An empty mesh, not a null pointer, stands for trim that is left out from afar.
  m.trim = std::make_shared<Mesh>();
  m.trim->name = ModelName(id) + " trim far";
  const Mesh& head = *Meshes(id).head;
  MeshBuilder box("Head tiny");
  // The box takes the head's bounds and their midpoint, so the silhouette keeps its size and place
  // when the meshes switch.
  box.Add(MeshBuilder::Box(head.boundsMax - head.boundsMin), (head.boundsMin + head.boundsMax) * 0.5f);
  m.tinyHead = box.Build();
  return m;
}

GameObject* HammerModels::Build(Transform* parent, int id, const MaterialLibrary& materials,
                                HammerColor color, HammerShape shape) {
  GameObject* model = HammerSetMaker(materials, color, false, shape).Make(parent, id).model;
  model->SetActive(true);
  return model;
}

std::shared_ptr<const HammerModelMaker> HammerModels::Maker(const MaterialLibrary& materials, HammerColor color,
                                                           bool partner, HammerShape shape) {
  return std::make_shared<HammerSetMaker>(materials, color, partner, shape);
}

HammerSet HammerModels::BuildSet(Transform* parent, const std::string& name, const MaterialLibrary& materials,
                                 HammerColor color, bool partner, int shown, HammerShape shape) {
  HammerSet set = BuildSetOn(ModelNodes::Node(parent, name), Maker(materials, color, partner, shape), shown);
  // The point hangs on the holder and not on a model, so it does not depend on which skin is
  // built. It uses the common height, 0.82 or 2.22 with the long handle, rather than the skin's
  // own target.
  set.targetPoint =
      ModelNodes::Node(set.holder->transform(), "TargetPoint",
                       {0, shape == HammerShape::LongHandle ? LongTargetHeight : TargetHeight, 0})
          ->transform();
  return set;
}

HammerSet HammerModels::BuildSetOn(GameObject* holder, std::shared_ptr<const HammerModelMaker> maker, int shown) {
  HammerSet set;
  set.holder = holder;
  set.models.assign(Count, nullptr);
  set.renderers.assign(Count, nullptr);
  // An index outside 0..7, such as -1, gives a set with empty slots that still carries its maker.
  if (shown >= 0 && shown < Count) {
    HammerModelMaker::Made made = maker->Make(holder->transform(), shown);
    made.model->SetActive(true);
    set.models[static_cast<size_t>(shown)] = made.model;
    set.renderers[static_cast<size_t>(shown)] = made.head;
  }
  // Moved last, since Make above still needs the pointer.
  set.maker = std::move(maker);
  return set;
}
