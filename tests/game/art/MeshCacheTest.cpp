#include <gtest/gtest.h>

#include <memory>

#include "game/art/MeshCache.h"

using namespace engine;

namespace {

Mesh Triangle() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2};
  return m;
}

}  // namespace

// After a level is built the meshes only the cache still holds go; the ones the level uses stay
// shared, so a retry of the same level makes none of them again.
TEST(MeshCache, ReleasingUnusedKeepsTheMeshesInUseAndMakesTheOthersAgain) {
  int made = 0;
  auto make = [&made] {
    ++made;
    return Triangle();
  };
  const std::string kept = MeshCache::Key("test-kept", {1, 2}), dropped = MeshCache::Key("test-dropped", {3});
  std::shared_ptr<Mesh> inUse = MeshCache::Get(kept, make);
  const Mesh* droppedBefore = MeshCache::Get(dropped, make).get();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(MeshCache::Get(dropped, make).get(), droppedBefore);  // cached while nothing released it
  EXPECT_EQ(made, 2);

  MeshCache::ReleaseUnused();
  EXPECT_EQ(MeshCache::Get(kept, make), inUse);
  EXPECT_EQ(made, 2);
  std::shared_ptr<Mesh> again = MeshCache::Get(dropped, make);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(again->vertices.size(), 3u);
  EXPECT_EQ(MeshCache::Get(dropped, make), again);
  EXPECT_EQ(made, 3);
}
