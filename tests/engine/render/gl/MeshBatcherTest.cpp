#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/gl/MeshBatcher.h"

using namespace engine;

namespace {

// The parts of a group as letters: upper case a mesh as it is, lower case mirrored.
std::string Letters(const std::vector<const MeshBatcher::Part*>& parts, const Mesh* meshes) {
  std::string s;
  for (const MeshBatcher::Part* p : parts) s += static_cast<char>((p->mirrored ? 'a' : 'A') + (p->mesh - meshes));
  return s;
}

TEST(MeshBatcherPlan, RunsOfARepeatedMeshAreInstancedInTheOrderTheyCameAndTheRestMergeInOrder) {
  Mesh meshes[4];
  struct Case {
    const char* parts;     // in the order they came, front to back
    const char* runs;      // each run's parts, runs split by '|'
    const char* merged;
  };
  const Case cases[] = {
      {"", "", ""},
      {"ABC", "", "ABC"},
      {"AAA", "", "AAA"},  // too few to pay for a draw of their own
      {"AAAA", "AAAA", ""},
      {"BAABAAC", "AAAA", "BBC"},
      // Mirrored parts wind the other way: a run of their own.
      {"AaAaAaAa", "AAAA|aaaa", ""},
      {"DDAAAADDC", "DDDD|AAAA", "C"},
      {"CBBBBAAAAA", "BBBB|AAAAA", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    std::vector<MeshBatcher::Part> parts;
    for (const char* p = c.parts; *p; ++p) {
      const bool mirrored = *p >= 'a';
      parts.push_back({&meshes[*p - (mirrored ? 'a' : 'A')], nullptr, Matrix4x4(1.0f), mirrored});
    }
    MeshBatcher::Plan plan;
    MeshBatcher::MakePlan(parts, plan);
    std::string runs;
    for (const MeshBatcher::Run& run : plan.runs) {
      if (!runs.empty()) runs += '|';
      std::vector<const MeshBatcher::Part*> these(plan.instanced.begin() + static_cast<long>(run.first),
                                                  plan.instanced.begin() + static_cast<long>(run.first + run.count));
      runs += Letters(these, meshes);
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(Letters(plan.merged, meshes), c.merged);
    EXPECT_EQ(plan.instanced.size() + plan.merged.size(), parts.size());  // every part drawn once
  }
}

TEST(MeshBatcherPlan, EachRunKeepsItsPartsInTheOrderTheyCame) {
  Mesh mesh;
  std::vector<MeshBatcher::Part> parts;
  for (int i = 0; i < 6; ++i) parts.push_back({&mesh, nullptr, glm::translate(Matrix4x4(1.0f), Vector3(i, 0, 0)), false});
  MeshBatcher::Plan plan;
  MeshBatcher::MakePlan(parts, plan);
  ASSERT_EQ(plan.instanced.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(plan.instanced[i], &parts[i]);
}

}  // namespace
