// The renderer culls back faces, so every mesh the game draws must wind its front faces
// counter-clockwise seen from outside: a triangle wound the other way vanishes, a solid wound inside
// out shows its far side. These tests check that for every mesh in every scene the game builds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/LevelScenes.h"
#include "game/art/MeshBuilder.h"
#include "tests/game/art/MeshChecks.h"

using namespace engine;

namespace {

struct Winding {
  int againstNormals = 0;  // triangle corners whose vertex normal points the other way
  bool closed = false;     // every edge (by position) shared by an even number of triangles
  int sameWayEdges = 0;    // closed only: edges two neighbours run the same way (one is flipped)
  float volume = 0;        // closed only: positive when the outside faces outward
};

// Faces are compared by position, not index: primitives split vertices at hard edges and seams.
Winding WindingOf(const Mesh& m) {
  Winding w;
  using Key = std::tuple<long, long, long>;
  std::map<Key, int> welded;
  std::vector<int> id(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const Vector3& p = m.vertices[i];
    Key k{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    id[i] = welded.try_emplace(k, static_cast<int>(welded.size())).first->second;
  }
  std::map<std::pair<int, int>, int> directed;
  for (size_t t = 0; t < m.indices.size() / 3; ++t) {
    const Vector3 n = OutwardFaceNormal(m, t);
    for (int k = 0; k < 3; ++k)
      if (glm::dot(n, m.normals[m.indices[t * 3 + k]]) < 0) ++w.againstNormals;
    const int a = id[m.indices[t * 3]], b = id[m.indices[t * 3 + 1]], c = id[m.indices[t * 3 + 2]];
    if (a == b || b == c || a == c) continue;
    for (auto [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) ++directed[{from, to}];
  }
  w.closed = true;
  int unbalanced = 0;
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    const int reverse = back == directed.end() ? 0 : back->second;
    if ((count + reverse) % 2 != 0) w.closed = false;
    if (count != reverse) unbalanced += std::abs(count - reverse);
  }
  if (w.closed) {
    w.sameWayEdges = unbalanced / 2;  // each such edge is seen from both ends
    w.volume = EnclosedVolume(m);
  }
  return w;
}

void ExpectFrontFacesOutward(const Mesh& m, const std::string& what) {
  SCOPED_TRACE(what);
  const Winding w = WindingOf(m);
  EXPECT_EQ(w.againstNormals, 0) << "corners whose normal disagrees with the winding";
  if (w.closed) {
    EXPECT_EQ(w.sameWayEdges, 0) << "edges where a neighbour is wound the other way";
    EXPECT_GT(w.volume, 0.0f) << "a closed mesh wound inside out";
  }
}

Mesh Flipped(Mesh m, bool trianglesToo, bool normalsToo) {
  if (trianglesToo)
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  if (normalsToo)
    for (Vector3& n : m.normals) n = -n;
  return m;
}

}  // namespace

// The check itself: it must see each way a mesh can be wrong, and pass the sound ones.
TEST(MeshWinding, TheCheckCatchesFlippedTrianglesAndInsideOutSolids) {
  const Mesh box = MeshBuilder::Box({1, 2, 3});
  Mesh oneFlipped = box;
  std::swap(oneFlipped.indices[1], oneFlipped.indices[2]);
  const Mesh insideOut = Flipped(box, true, true);  // normals agree with it: only the volume tells

  Winding w = WindingOf(box);
  EXPECT_TRUE(w.closed);
  EXPECT_EQ(w.againstNormals, 0);
  EXPECT_EQ(w.sameWayEdges, 0);
  EXPECT_NEAR(w.volume, 6.0f, 1e-4f);

  w = WindingOf(oneFlipped);
  EXPECT_TRUE(w.closed);
  EXPECT_EQ(w.againstNormals, 3);
  EXPECT_EQ(w.sameWayEdges, 3);

  w = WindingOf(insideOut);
  EXPECT_TRUE(w.closed);
  EXPECT_EQ(w.againstNormals, 0);
  EXPECT_EQ(w.sameWayEdges, 0);
  EXPECT_LT(w.volume, 0.0f);

  w = WindingOf(MeshBuilder::Plane({2, 2}, 3, 3));
  EXPECT_FALSE(w.closed);
  EXPECT_EQ(w.againstNormals, 0);
  EXPECT_FALSE(WindingOf(MeshBuilder::Cylinder(1, 2, 12, false)).closed);
  EXPECT_TRUE(WindingOf(MeshBuilder::Sphere(1, 12, 8)).closed);  // poles and the seam close up
}

TEST(MeshWinding, MirroredPartsStayOutwardAndSheetsStayDoubleSided) {
  MeshBuilder b("Mirrored");
  b.Add(MeshBuilder::Capsule(0.3f, 1.5f), {1, 0, 0}, {0, 30, 0}, {-1, 1, 1});
  b.Add(MeshBuilder::Wedge({1, 1, 2}), {-1, 0, 0}, {10, 0, 0}, {1, -2, 1});
  b.Add(MeshBuilder::Torus(1, 0.2f), {0, 3, 0}, {0, 0, 0}, {-1, -1, -1});
  const Mesh mirrored = b.Mesh();
  ExpectFrontFacesOutward(mirrored, "mirrored parts");
  EXPECT_TRUE(WindingOf(mirrored).closed);
  EXPECT_FALSE(mirrored.doubleSided);

  EXPECT_TRUE(MeshBuilder::Quad({1, 1}).doubleSided);
  EXPECT_FALSE(MeshBuilder::Plane({1, 1}).doubleSided);
  MeshBuilder withSail("Boat");
  withSail.Add(MeshBuilder::Box({1, 1, 1}));
  withSail.Add(MeshBuilder::Quad({1, 2}), {0, 1, 0});
  EXPECT_TRUE(withSail.Mesh().doubleSided);
}

// Every level's scene with its finale, every mesh in it, shown or hidden. (The menu draws no meshes.)
class SceneMeshWinding : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    RenderSettings::Reset();
    ScriptedInput::Install();
  }
  World world;
  LogCapture quiet;
};

TEST_P(SceneMeshWinding, EveryMeshFacesOutward) {
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(GetParam());
  world.Frame(1.0 / 60.0);
  std::set<const Mesh*> seen;
  int closed = 0;
  for (const auto& go : world.objects())
    for (Renderer* r : go->GetComponents<Renderer>()) {
      if (!r->mesh || r->mesh->indices.empty() || !seen.insert(r->mesh.get()).second) continue;
      ExpectFrontFacesOutward(*r->mesh, go->name + " / " + r->mesh->name);
      closed += WindingOf(*r->mesh).closed ? 1 : 0;
    }
  // The figures, hammers, gates and props are solids: most meshes get the full closed-mesh check.
  EXPECT_GT(seen.size(), 20u);
  EXPECT_GT(closed * 3, static_cast<int>(seen.size()) * 2) << closed << " closed of " << seen.size();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SceneMeshWinding, ::testing::Range(1, 31),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });
