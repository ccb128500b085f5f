/*
 * Builds the finale's PointsGrade with two kinds of parts: templates for the point cubes and
 * walls, and a finished end wall and arch already in place under the root. BuildWall serves both
 * the wall template and the end wall. The parts are handed over inactive, while the root stays
 * active, and PointsGrade holds the references to them.
 */
#include "game/scenes/PointsGradePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/art/Palette.h"
#include "game/art/TrackModels.h"
#include "game/finale/PointCube.h"
#include "game/finale/PointsGrade.h"

using namespace engine;

namespace {

GameObject* BuildWall(const MaterialLibrary& m) {
  GameObject* wall = ModelNodes::Node(nullptr, "Wall");
  ModelNodes::Part(
      wall->transform(), "Bricks",
      MeshCache::Get("grade-wall",
                     [] {
                       MeshBuilder b("GradeWall");
                       // The box is 7 high and centred at 3.5, so the wall stands on its own
                       // origin.
                       b.Add(MeshBuilder::RoundedBox({14.0f, 7.0f, 1.0f}, 0.2f, 1), {0, 3.5f, 0});
                       return b.Mesh();
                     }),
      m.brickA);
  return wall;
}

}  // namespace

Prefab PointsGradePrefab::Cube(std::shared_ptr<const MaterialLibrary> materials) {
  // The lambda keeps its own share of the materials, because it can run after Build has returned.
  return Prefab("PointCube", [materials] {
    MultiplierCubeParts parts = TrackModels::MultiplierCube(nullptr, *materials);
    auto* box = parts.root->AddComponent<BoxCollider>();
    const Vector3 size = TrackModels::CubeSize;
    // Width and depth follow the cube, but the height is a constant of its own; raising the centre
    // by half of it starts the trigger at the cube's origin.
    box->SetSize({size.x, TriggerHeight, size.z});
    box->SetCenter({0, TriggerHeight * 0.5f, 0});
    box->SetIsTrigger(true);
    auto* cube = parts.root->AddComponent<PointCube>();
    cube->mulX = parts.label;
    parts.root->SetActive(false);
    return parts.root;
  });
}

Prefab PointsGradePrefab::Wall(std::shared_ptr<const MaterialLibrary> materials) {
  return Prefab("GradeWall", [materials] {
    GameObject* wall = BuildWall(*materials);
    wall->SetActive(false);
    return wall;
  });
}

PointsGrade* PointsGradePrefab::Build(const MaterialLibrary& m, const Vector3& position) {
  GameObject* root = GameObject::Create("PointsGrade");
  root->transform()->SetPosition(position);
  auto* grade = root->AddComponent<PointsGrade>();
  // The level's library lives only while the level is built; the templates keep a copy.
  auto library = std::make_shared<const MaterialLibrary>(m);
  grade->pointCube = Cube(library);
  grade->wallPrefab = Wall(library);

  GameObject* wall = BuildWall(m);
  wall->transform()->SetParent(root->transform(), false);
  // The end wall is at 95.5 and the arch at -5.5 along the root's z, 101 apart. The position is
  // local, so it is set after the parent.
  wall->transform()->SetLocalPosition({0, 0, 95.5f});
  wall->SetActive(false);
  grade->wall = wall;

  GameObject* cover = ModelNodes::Node(root->transform(), "WallCover", {0, 0, -5.5f});
  ModelNodes::Part(cover->transform(), "Arch",
                   MeshCache::Get("grade-arch",
                                  [] {
                                    MeshBuilder b("GradeArch");
                                    // The posts leave 14 - 0.8 = 13.2 between them. The beam
                                    // centred at 9 is 1.2 high and starts at 8.4, so it overlaps
                                    // their tops and leaves no gap.
                                    b.Add(MeshBuilder::Box({0.8f, 9.0f, 0.8f}), {-7.0f, 4.5f, 0});
                                    b.Add(MeshBuilder::Box({0.8f, 9.0f, 0.8f}), {7.0f, 4.5f, 0});
                                    b.Add(MeshBuilder::Box({15.0f, 1.2f, 0.8f}), {0, 9.0f, 0});
                                    return b.Mesh();
                                  }),
                   m.gold);
  cover->SetActive(false);
  grade->wallCover = cover;

  // The lists differ in length, five colours here and four in allColors, so an index into one need
  // not be valid in the other.
  grade->dummyColors = {Color(0.55f, 0.75f, 1.0f), Color(0.6f, 0.9f, 0.65f), Color(1.0f, 0.9f, 0.5f),
                        Color(1.0f, 0.7f, 0.5f), Color(0.95f, 0.6f, 0.85f)};
  grade->allColors = {Color(0.1f, 0.4f, 1.0f), Color(0.1f, 0.8f, 0.25f), Color(1.0f, 0.75f, 0.0f),
                      Color(1.0f, 0.2f, 0.3f)};
  return grade;
}
